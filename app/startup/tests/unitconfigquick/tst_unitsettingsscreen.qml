import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0
import App 1.0

// Setup -> Settings -> Unit over the program's settings store and unit
// configuration and the view tests' unit: a Save that the unit
// configuration refuses stores none of its edits, keeps them and shows why;
// a valid Save stores every edit. Every warning logged during a test fails
// it.
TestCase {
    id: testCase
    name: "UnitSettingsScreen"
    when: windowShown
    visible: true
    width: 1000
    height: 700

    readonly property var settings: Presentation.settings
    // The store's identifiers of the screen's system rows.
    readonly property int systemVoltage: 138
    readonly property int overVoltageSetpoint: 139
    property var nameBefore

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
    }
    Component {
        id: panelComponent
        UpsSettingsPanel {
            width: 600
            height: 600
        }
    }

    function init() {
        unit.collectWarnings()
        nameBefore = settings.settingValue(ISettings.UnitName)
    }
    function cleanup() {
        var popups = flyoutFog.popups()
        for (var i = 0; i < popups.length; ++i)
            popups[i].destroy()
        tryCompare(flyoutFog, "popupCount", 0)
        settings.setSettingValue(ISettings.UnitName, nameBefore)
        unit.restoreConfiguration()
        var warnings = unit.takeWarnings()
        unit.stopCollectingWarnings()
        compare(warnings, [], "warnings were logged")
    }

    function test_save_data() {
        return [
            { tag: "valid", input1: "Yes", refusal: "" },
            { tag: "input 2 without input 1", input1: "No",
              refusal: "Input 1 must be enabled if Input 2 is enabled" }
        ]
    }
    function test_save(data) {
        unit.put(1, ConfigureUnitPresenter.Enabled, data.input1)
        unit.put(2, ConfigureUnitPresenter.Enabled, "Yes")
        var voltage = unit.value(0, ConfigureUnitPresenter.MainsVoltageRating)
        var threshold = unit.value(0, ConfigureUnitPresenter.OverVoltageAlarmThreshold)
        verify(voltage !== "480 V")
        var panel = createTemporaryObject(panelComponent, testCase)
        tryVerify(function() { return panel.browser.rowOfSetting[overVoltageSetpoint] !== undefined })

        panel.browser.injectPropertyChange(ISettings.UnitName, "Site North PDU")
        panel.browser.injectPropertyChange(systemVoltage, "480 V")
        panel.browser.injectPropertyChange(overVoltageSetpoint, 10)
        var save = findChild(panel, "saveButton")
        verify(save.enabled)
        mouseClick(save)

        if (data.refusal === "") {
            tryCompare(panel.browser, "edit", false)
            verify(!panel.messageBox)
            compare(settings.settingValue(ISettings.UnitName), "Site North PDU")
            compare(unit.value(0, ConfigureUnitPresenter.MainsVoltageRating), "480 V")
            compare(Number(unit.value(0, ConfigureUnitPresenter.OverVoltageAlarmThreshold)), 10)
            return
        }
        tryVerify(function() { return panel.messageBox !== null })
        verify(panel.messageBox.text.indexOf(data.refusal) >= 0, panel.messageBox.text)
        compare(settings.settingValue(ISettings.UnitName), nameBefore)
        compare(unit.value(0, ConfigureUnitPresenter.MainsVoltageRating), voltage)
        compare(unit.value(0, ConfigureUnitPresenter.OverVoltageAlarmThreshold), threshold)
        // The edits stay for the user to review.
        verify(panel.browser.edit)
        compare(panel.browser.changeList[systemVoltage], "480 V")
    }

    // A unit name that breaks the name's rule (empty, blank, longer than
    // the 29 bytes the unit's record holds): the screen asks the store's
    // rule, shows it invalid and offers no Save, as the store refuses it
    // from any path.
    function test_unit_name_refused_data() {
        return [
            { tag: "empty", name: "" },
            { tag: "blank", name: "   " },
            { tag: "15 two-byte characters", name: "\u00e9".repeat(15) }
        ]
    }
    function test_unit_name_refused(data) {
        settings.setSettingValue(ISettings.UnitName, "Site North PDU")
        var panel = createTemporaryObject(panelComponent, testCase)
        tryVerify(function() { return panel.browser.rowOfSetting[ISettings.UnitName] !== undefined })
        panel.browser.injectPropertyChange(ISettings.UnitName, data.name)
        verify(settings.valueRefusal(ISettings.UnitName, data.name) !== "", "the store's rule")
        var save = findChild(panel, "saveButton")
        tryCompare(save, "enabled", false)
        settings.setSettingValue(ISettings.UnitName, data.name)
        compare(settings.settingValue(ISettings.UnitName), "Site North PDU")
        unit.takeWarnings()
    }
}
