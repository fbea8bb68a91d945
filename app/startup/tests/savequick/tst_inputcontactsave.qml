import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0

// Setup -> Input Contact over the program's presenter and settings store,
// which announce every stored change: a Save keeps each edit of External
// Input Contact 1 (form, delay, message, alone and together), on the
// screen and in the store, and a screen opened afterwards shows them.
TestCase {
    id: testCase
    name: "InputContactSave"
    when: windowShown
    visible: true
    width: 1000
    height: 600

    readonly property var contacts: Presentation.inputContactSettings
    readonly property var settings: Presentation.settings
    // The store's identifiers of the first external contact's settings.
    readonly property int messageSetting: 154
    readonly property int formSetting: 164
    readonly property int delaySetting: 174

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
    function details(screen) {
        tryVerify(function() { return screen.secondPanelItem !== null })
        return screen.secondPanelItem
    }
    function showsStored(panel, message, formIndex, delay) {
        compare(panel.formCombo.currentIndex, formIndex, "form shown")
        compare(panel.delaySlider.value, delay, "delay shown")
        compare(panel.delayLabel.text, "Delay Current: " + delay + " seconds")
        compare(panel.editedMessage, message, "message shown")
        verify(!panel.edited)
    }

    function init() {
        unit.collectWarnings()
        unit.setRole(IShellPresenter.AdminRole)
        contacts.currentContact = 0
        settings.setSettingValue(messageSetting, "Disabled")
        settings.setSettingValue(formSetting, "Form A")
        settings.setSettingValue(delaySetting, 5)
    }
    function cleanup() {
        closePopups()
        var warnings = unit.takeWarnings()
        unit.stopCollectingWarnings()
        compare(warnings, [], "warnings were logged")
    }

    // The message field asks the store's rule, in the bytes the contact's
    // record holds: what it shows in red, Save refuses, and the store too.
    function test_message_measured_in_bytes_data() {
        var accented = "\u00e9"
        var emoji = "\ud83d\ude00"
        return [
            { tag: "29 ASCII", text: "abcdefghijklmnopqrstuvwxyz123", valid: true },
            { tag: "30 ASCII", text: "abcdefghijklmnopqrstuvwxyz1234", valid: false },
            { tag: "14 two-byte and one ASCII", text: accented.repeat(14) + "a", valid: true },
            { tag: "15 two-byte", text: accented.repeat(15), valid: false },
            { tag: "7 emoji and one ASCII", text: emoji.repeat(7) + "a", valid: true },
            { tag: "8 emoji", text: emoji.repeat(8), valid: false },
            { tag: "blank", text: "   ", valid: false }
        ]
    }
    function test_message_measured_in_bytes(data) {
        var panel = details(createTemporaryObject(screenComponent, testCase))
        panel.presetSwitch.checked = false
        panel.messageField.text = data.text
        compare(panel.messageField.isValid, data.valid, "the field's verdict")
        compare(panel.saveButton.enabled, data.valid, "Save")
        compare(contacts.textFits(0, data.text), data.valid || data.text.trim() === "", "the keyboard's room")
        settings.setSettingValue(messageSetting, data.text)
        compare(settings.settingValue(messageSetting) === data.text, data.valid, "the store's verdict")
        if (!data.valid)
            verify(unit.takeWarnings().length > 0, "the store's refusal is logged")
    }

    // The message's keyboard names the contact, and its title and buttons
    // lie where every other keyboard has them.
    function test_message_keyboard_where_the_others_are_data() {
        return [
            { tag: "a named text field", field: { title: "Save As" } },
            { tag: "a number", field: { title: "Set Scheduled Call Interval", type: "int" } }
        ]
    }
    function test_message_keyboard_where_the_others_are(data) {
        settings.setSettingValue(messageSetting, "Door Open")
        var panel = details(createTemporaryObject(screenComponent, testCase))
        verify(panel.messageField.visible, "a custom message")
        mouseClick(panel.messageField)
        var keyboard = panel.messageField.keyboard
        verify(keyboard)
        compare(findChild(keyboard, "title").text, "External Input Contact 1")
        compare(findChild(keyboard, "field").text, "Door Open")
        var message = placesOf(keyboard)
        closePopups()

        var other = createTemporaryObject(otherFieldComponent, testCase, data.field)
        mouseClick(other)
        compare(message, placesOf(other.keyboard))
    }

    // At the end of the message's room its keyboard takes a letter with its
    // accent whole or refuses it whole and says so, never leaving the bare
    // letter: "é" typed as e and a combining acute takes three bytes.
    function test_message_keyboard_takes_whole_characters_data() {
        var letters = "abcdefghijklmnopqrstuvwxyz"
        return [
            { tag: "only the letter fits", text: letters + "12", result: letters + "12", refused: true },
            { tag: "the accented letter fits", text: letters, result: letters + "e\u0301", refused: false }
        ]
    }
    function test_message_keyboard_takes_whole_characters(data) {
        settings.setSettingValue(messageSetting, data.text)
        var panel = details(createTemporaryObject(screenComponent, testCase))
        mouseClick(panel.messageField)
        var keyboard = panel.messageField.keyboard
        var field = findChild(keyboard, "field")
        field.cursorPosition = field.text.length
        maliit_editor.commitString("e")
        maliit_editor.commitString("\u0301")
        compare(keyboard.text, data.result)
        compare(findChild(keyboard, "notice").text, data.refused ? "No room is left for \u201ce\u0301\u201d" : "")
        mouseClick(findChild(keyboard, "okButton"))
        compare(panel.messageField.text, data.result)
        compare(panel.saveButton.enabled, !data.refused)
    }

    function test_save_keeps_every_edit_data() {
        return [
            { tag: "form alone", message: "", form: 1, delay: 5 },
            { tag: "delay alone", message: "", form: 0, delay: 10 },
            { tag: "form and delay", message: "", form: 1, delay: 10 },
            { tag: "message, form and delay", message: "Door Open", form: 1, delay: 10 },
            { tag: "message and delay", message: "Door Open", form: 0, delay: 30 }
        ]
    }
    function test_save_keeps_every_edit(data) {
        var screen = createTemporaryObject(screenComponent, testCase)
        var panel = details(screen)
        compare(panel.title, "External Input Contact 1")
        showsStored(panel, "Disabled", 0, 5)

        if (data.message !== "") {
            panel.presetSwitch.checked = false
            panel.messageField.text = data.message
        }
        panel.formCombo.currentIndex = data.form
        panel.delaySlider.value = data.delay
        verify(panel.saveButton.enabled)
        mouseClick(panel.saveButton)

        var message = data.message !== "" ? data.message : "Disabled"
        var form = ["Form A", "Form B"][data.form]
        // The screen shows what was saved, not what was there before.
        showsStored(panel, message, data.form, data.delay)
        compare(settings.settingValue(messageSetting), message)
        compare(settings.settingValue(formSetting), form)
        compare(Number(settings.settingValue(delaySetting)), data.delay)
        compare(contacts.contactType, form)
        compare(contacts.delay, data.delay)

        // Left and opened again, the screen reads the same.
        screen.destroy()
        showsStored(details(createTemporaryObject(screenComponent, testCase)), message, data.form, data.delay)
    }
}
