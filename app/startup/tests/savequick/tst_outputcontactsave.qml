import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0
import App 1.0

// Setup -> Output Contact over the program's presenter, settings store and
// unit configuration (EPO installed, not assigned to contact 2): a Save
// stores the event and the delay chosen together, and a screen opened
// afterwards shows them.
TestCase {
    id: testCase
    name: "OutputContactSave"
    when: windowShown
    visible: true
    width: 1000
    height: 600

    readonly property var contacts: Presentation.outputContactSettings
    readonly property var settings: Presentation.settings
    // The store's identifiers of the second contact's source and hold time.
    readonly property int sourceSetting: 151
    readonly property int holdSetting: 153

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
        z: 10
    }
    Component {
        id: screenComponent
        OutputContactSettingsScreen {
            width: 1000
            height: 600
        }
    }

    function details(screen) {
        tryVerify(function() { return screen.secondPanelItem !== null })
        var panel = screen.secondPanelItem
        contacts.selectedOutputContact = 1
        compare(panel.title, contacts.selectedOutputContactName)
        return panel
    }

    function init() {
        unit.collectWarnings()
        unit.setRole(IShellPresenter.AdminRole)
        unit.put(0, ConfigureUnitPresenter.EPOInstalled, "Yes")
        unit.put(0, ConfigureUnitPresenter.EPOOutputContact2, "No")
        contacts.selectedOutputContact = 1
        settings.setSettingValue(sourceSetting, "None")
        settings.setSettingValue(holdSetting, 0.5)
    }
    function cleanup() {
        unit.restoreConfiguration()
        var warnings = unit.takeWarnings()
        unit.stopCollectingWarnings()
        compare(warnings, [], "warnings were logged")
    }

    // The slider offers what the store takes, whenever the screen was
    // built: tenths of a second from the store's minimum, also before a
    // contact was chosen.
    function test_hold_time_slider_offers_the_stores_values() {
        contacts.selectedOutputContact = -1
        var panel = details(createTemporaryObject(screenComponent, testCase))
        compare(panel.delaySlider.step, 0.1)
        compare(panel.delaySlider.minimum, settings.minimumValue(holdSetting))
        panel.eventCombo.currentIndex = panel.eventCombo.model.indexOf("EPO")
        verify(panel.delaySlider.visible)
        panel.delaySlider.value = 0.3
        mouseClick(panel.saveButton)
        fuzzyCompare(settings.settingValue(holdSetting), 0.3, 1e-9)
        compare(panel.saveButton.enabled, false)
    }

    function test_save_keeps_event_and_delay_data() {
        return [
            { tag: "EPO with a delay", event: "EPO", delay: 2.5, stored: 2.5 },
            // Any other event takes the default hold time.
            { tag: "another event", event: "Transformer Overtemp Alarm", delay: 2.5, stored: 0.5 }
        ]
    }
    function test_save_keeps_event_and_delay(data) {
        var panel = details(createTemporaryObject(screenComponent, testCase))
        var entry = panel.eventCombo.model.indexOf(data.event)
        verify(entry > 0, data.event + " offered")
        compare(panel.eventCombo.currentIndex, 0)
        panel.eventCombo.currentIndex = entry
        if (data.event === "EPO") {
            verify(panel.delaySlider.visible)
            panel.delaySlider.value = data.delay
        } else {
            verify(!panel.delaySlider.visible)
        }
        verify(panel.saveButton.enabled)
        mouseClick(panel.saveButton)

        compare(settings.settingValue(sourceSetting), data.event)
        compare(Number(settings.settingValue(holdSetting)), data.stored)
        compare(panel.eventCombo.currentIndex, entry)
        compare(panel.delaySlider.value, data.stored)
        verify(!panel.edited)

        var again = details(createTemporaryObject(screenComponent, testCase))
        compare(again.eventCombo.currentIndex, entry)
        compare(again.delaySlider.value, data.stored)
    }
}
