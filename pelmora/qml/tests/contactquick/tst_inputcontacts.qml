import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import "contrast.js" as Contrast

// The input contact screen: preset or custom messages, the text check and
// the order of the writes on Save.
TestCase {
    id: testCase
    name: "InputContacts"
    when: windowShown
    visible: true
    width: 1000
    height: 600

    readonly property var contacts: Presentation.inputContactSettings

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
        z: 10
    }
    Component {
        id: screenComponent
        InputContactSettingsScreen {
            width: 1000
            height: 600
        }
    }
    // The screen on the frame's background, as the program shows it.
    Component {
        id: shotComponent
        Rectangle {
            width: 1000
            height: 600
            color: Skin.body.color
            InputContactSettingsScreen {
                anchors.fill: parent
            }
        }
    }
    Component {
        id: detailsComponent
        InputContactSettingsDetails {
            width: 500
            height: 600
        }
    }

    // A field as the other screens have one.
    Component {
        id: otherFieldComponent
        LineEdit {}
    }

    // At what height a keyboard's title line and buttons lie in the pop-up
    // layer (a number's keypad is narrower than a text's keyboard, so they
    // lie further in there, at the same height).
    function placesOf(keyboard) {
        wait(50) // laid out
        var names = ["title", "cancelButton", "okButton"]
        var places = {}
        for (var i = 0; i < names.length; ++i) {
            var item = findChild(keyboard, names[i])
            verify(item.visible, names[i])
            var at = item.mapToItem(flyoutFog, 0, 0)
            places[names[i]] = [Math.round(at.y), Math.round(item.height)]
        }
        return JSON.stringify(places)
    }
    function closePopups() {
        var list = flyoutFog.popups()
        for (var i = 0; i < list.length; ++i)
            list[i].hide()
        tryCompare(flyoutFog, "popupCount", 0)
    }

    // A row once the list has laid it out.
    function rowAt(grid, row) {
        tryVerify(function() { return grid.listView.itemAtIndex(row) !== null })
        return grid.listView.itemAtIndex(row)
    }

    function init() {
        contacts.currentContact = 0
        contacts.store("TVSS Status", "Form A", 5)
        contacts.clearWrites()
    }
    function cleanup() {
        closePopups()
    }

    function test_list() {
        var screen = createTemporaryObject(screenComponent, testCase)
        var list = screen.primaryPanelItem
        compare(list.title, "INPUT CONTACT")
        tryCompare(list.grid, "count", 2)
        mouseClick(rowAt(list.grid, 1))
        compare(contacts.currentContact, 1)
        compare(screen.secondPanelItem.title, "Input Contact 2")
        // Shown again, the screen starts over.
        screen.visible = false
        screen.visible = true
        compare(contacts.currentContact, 0)
        compare(list.grid.currentIndex, 0)
        // The grid still follows the presenter after the reset.
        contacts.currentContact = 1
        compare(list.grid.currentIndex, 1)
    }

    // The labels read against the panel's dark body.
    function test_labels_stand_out() {
        contacts.store("Fan Fault", "Form B", 12)
        var panel = createTemporaryObject(detailsComponent, testCase)
        var texts = ["Custom or Preset", "String", "Form", panel.delayLabel.text]
        for (var i = 0; i < texts.length; ++i) {
            var label = Contrast.textItem(panel, texts[i])
            verify(label, texts[i])
            var r = Contrast.ratio(label.color, Skin.body.panel.body.bgColorTop)
            verify(r >= 4.5, texts[i] + ": contrast " + r.toFixed(2))
        }
    }

    function test_opens_in_stored_mode_data() {
        return [
            { tag: "preset", message: "Fan Fault", preset: true, combo: 2, field: "Contact Message" },
            { tag: "custom", message: "Chiller Alarm", preset: false, combo: 0, field: "Chiller Alarm" },
            { tag: "preset text in another case", message: "fan fault", preset: false, combo: 0, field: "fan fault" }
        ]
    }
    function test_opens_in_stored_mode(data) {
        contacts.store(data.message, "Form B", 12)
        var panel = createTemporaryObject(detailsComponent, testCase)
        compare(panel.presetSwitch.checked, data.preset)
        compare(panel.presetCombo.visible, data.preset)
        compare(panel.messageField.visible, !data.preset)
        compare(panel.presetCombo.currentIndex, data.combo)
        compare(panel.messageField.text, data.field)
        compare(panel.formCombo.currentIndex, 1)
        compare(panel.delaySlider.value, 12)
        compare(panel.delayLabel.text, "Delay Current: 12 seconds")
        verify(!panel.edited)
        verify(!panel.saveButton.enabled)
    }

    function test_text_check_data() {
        return [
            { tag: "one character", text: "A", valid: true },
            { tag: "29 characters", text: "abcdefghijklmnopqrstuvwxyz123", valid: true },
            { tag: "30 characters", text: "abcdefghijklmnopqrstuvwxyz1234", valid: false },
            { tag: "empty", text: "", valid: false }
        ]
    }
    // A text failing the presenter's check disables Save and is not taken.
    function test_text_check(data) {
        contacts.store("Chiller Alarm", "Form A", 5)
        var panel = createTemporaryObject(detailsComponent, testCase)
        panel.messageField.text = data.text
        verify(panel.edited)
        compare(panel.saveButton.enabled, data.valid)
        compare(panel.messageField.isValid, data.valid)
        compare(panel.editedMessage, data.valid ? data.text : "Chiller Alarm")
        if (data.valid) {
            mouseClick(panel.saveButton)
            compare(contacts.message, data.text)
        }
    }

    // The message's keyboard is titled with the contact and the row, and
    // its title and its buttons lie where every other keyboard has them:
    // a tap where OK usually is lands on OK.
    function test_message_keyboard_where_the_others_are_data() {
        return [
            { tag: "a named text field", field: { title: "Save As" } },
            { tag: "a number", field: { title: "Set Scheduled Call Interval", type: "int" } },
            { tag: "an address", field: { title: "Address", caption: "IPv4", type: "ipv4" } }
        ]
    }
    function test_message_keyboard_where_the_others_are(data) {
        contacts.store("Chiller Alarm", "Form A", 5)
        var panel = createTemporaryObject(detailsComponent, testCase)
        mouseClick(panel.messageField)
        var keyboard = panel.messageField.keyboard
        verify(keyboard)
        compare(findChild(keyboard, "title").text, "Input Contact 1")
        compare(findChild(keyboard, "caption").text, "String")
        var message = placesOf(keyboard)
        closePopups()

        var other = createTemporaryObject(otherFieldComponent, testCase, data.field)
        mouseClick(other)
        compare(message, placesOf(other.keyboard))
    }

    // Save writes preset, message, form and delay, in this order.
    function test_save_order() {
        var panel = createTemporaryObject(detailsComponent, testCase)
        verify(panel.presetSwitch.checked)
        panel.presetSwitch.checked = false
        compare(panel.messageField.text, "Contact Message")
        panel.messageField.text = "Door Open"
        panel.formCombo.currentIndex = 1
        panel.delaySlider.value = 30
        verify(panel.saveButton.enabled)
        mouseClick(panel.saveButton)
        compare(contacts.writes(), ["preset=false", "message=Door Open", "contactType=Form B", "delay=30"])
        verify(!panel.edited)
        verify(!panel.presetSwitch.checked)
        compare(panel.delayLabel.text, "Delay Current: 30 seconds")
    }

    function test_preset_choice_and_cancel() {
        contacts.store("Chiller Alarm", "Form A", 5)
        var panel = createTemporaryObject(detailsComponent, testCase)
        panel.presetSwitch.checked = true
        panel.presetCombo.currentIndex = 2
        compare(panel.editedMessage, "Fan Fault")
        mouseClick(panel.cancelButton)
        verify(!panel.edited)
        verify(!panel.presetSwitch.checked)
        compare(panel.messageField.text, "Chiller Alarm")
        compare(contacts.writes(), [])

        panel.presetSwitch.checked = true
        panel.presetCombo.currentIndex = 0
        mouseClick(panel.saveButton)
        compare(contacts.writes(), ["preset=true", "message=Disabled", "contactType=Form A", "delay=5"])
    }

    function test_screenshot() {
        if (!screenshotDir)
            skip("VCE_SCREENSHOT_DIR is not set")
        contacts.store("Chiller Alarm", "Form B", 12)
        var screen = createTemporaryObject(shotComponent, testCase)
        waitForRendering(screen)
        grabImage(screen).save(screenshotDir + "/input-contacts.png")
    }
}
