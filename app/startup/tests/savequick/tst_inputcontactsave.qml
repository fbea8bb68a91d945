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
