import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0

// The battery settings screen over the program's presenter; its temperature
// limits and break points come from the test's presenter.
TestCase {
    id: testCase
    name: "BatterySettings"
    when: windowShown
    visible: true
    width: 1000
    height: 700

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
    }
    Component {
        id: temperatureComponent
        BatteryTempDisconnectSettings {
            width: 480
            height: 600
        }
    }
    Component {
        id: breakPointsComponent
        EndOfDischargeSettings {
            width: 480
            height: 600
        }
    }
    Component {
        id: screenComponent
        BatterySettingsScreen {
            width: 1000
            height: 700
        }
    }

    function init() {
        Settings.setSettingValue(ISettings.BatteryDisconnectTemperatureLimit, 45)
        Settings.setSettingValue(ISettings.BatteryWarningTemperatureLimit, 35)
        Presentation.batterySettings.clearWrites()
    }
    function cleanup() {
        var list = flyoutFog.popups()
        for (var i = 0; i < list.length; ++i)
            list[i].destroy()
        tryCompare(flyoutFog, "popupCount", 0)
        Presentation.batterySettings.selectedSetting = 0
    }

    function test_temperature_limits_data() {
        return [
            { tag: "equal", disconnect: 40, warning: 40, saved: true },
            { tag: "warning below", disconnect: 41, warning: 40, saved: true },
            { tag: "warning above", disconnect: 40, warning: 41, saved: false }
        ]
    }
    function test_temperature_limits(data) {
        var panel = createTemporaryObject(temperatureComponent, testCase)
        compare(panel.disconnectLimit, 45)
        compare(panel.warningLimit, 35)
        panel.browser.injectPropertyChange(ISettings.BatteryDisconnectTemperatureLimit, data.disconnect)
        panel.browser.injectPropertyChange(ISettings.BatteryWarningTemperatureLimit, data.warning)
        compare(panel.disconnectLimit, data.disconnect)
        compare(panel.warningLimit, data.warning)
        verify(panel.saveButton.enabled)
        mouseClick(panel.saveButton)

        var stored = [Number(Settings.settingValue(ISettings.BatteryDisconnectTemperatureLimit)),
                      Number(Settings.settingValue(ISettings.BatteryWarningTemperatureLimit))]
        if (data.saved) {
            compare(stored, [data.disconnect, data.warning])
            compare(flyoutFog.popupCount, 0)
        } else {
            compare(stored, [45, 35])
            tryCompare(flyoutFog, "popupCount", 1)
            var box = flyoutFog.popups()[0]
            compare(box.title, "WARNING")
            compare(box.text, "Warning Temperature Limit Must be Less Than Disconnect Temperature Limit. "
                              + "Please Adjust Warning Temperature \nLimit or Disconnect Temperature Limit")
            panel.resetPanel()
            tryCompare(flyoutFog, "popupCount", 0)
        }
    }

    function test_break_point_rows() {
        var panel = createTemporaryObject(breakPointsComponent, testCase)
        compare(panel.rows.count, 3)
        compare(panel.voltageField(0).text, "420")
        compare(panel.runTimeField(2).text, "45")
        compare(panel.voltageField(0).nextField, panel.runTimeField(0))
        compare(panel.runTimeField(0).nextField, panel.voltageField(1))
        compare(panel.runTimeField(1).nextField, panel.voltageField(2))
        compare(panel.runTimeField(2).nextField, null)
        verify(!panel.saveButton.enabled)
    }

    function test_break_points_save_and_cancel() {
        var panel = createTemporaryObject(breakPointsComponent, testCase)
        panel.voltageField(1).text = "1200"
        verify(panel.saveButton.enabled)
        mouseClick(panel.cancelButton)
        compare(panel.voltageField(1).text, "400")
        verify(!panel.saveButton.enabled)
        compare(Presentation.batterySettings.writes(), [])

        panel.runTimeField(2).text = "60"
        mouseClick(panel.saveButton)
        compare(Presentation.batterySettings.writes(),
                [["voltage", 0, 420], ["runTime", 0, 5], ["voltage", 1, 400], ["runTime", 1, 20],
                 ["voltage", 2, 384], ["runTime", 2, 60]])
        verify(!panel.saveButton.enabled)
    }

    // A field that holds no whole number is marked and keeps "Save" off:
    // an emptied field is not saved as 0.
    function test_break_point_needs_a_number_data() {
        return [{ tag: "emptied voltage", field: "voltage", text: "" },
                { tag: "emptied run time", field: "runTime", text: "" },
                { tag: "no digits", field: "voltage", text: "-" }]
    }
    function test_break_point_needs_a_number(data) {
        var panel = createTemporaryObject(breakPointsComponent, testCase)
        var field = data.field === "voltage" ? panel.voltageField(1) : panel.runTimeField(1)
        field.text = data.text
        verify(!field.isValid)
        verify(!panel.saveButton.enabled)
        panel.save()
        compare(Presentation.batterySettings.writes(), [])

        field.text = "7"
        verify(field.isValid)
        verify(panel.saveButton.enabled)
    }

    function test_right_panel_follows_the_setting_data() {
        return [
            { tag: "basic", setting: 0, title: "BASIC BATTERY SETTINGS" },
            { tag: "break points", setting: 3, title: "end of discharge break points" },
            { tag: "graph", setting: 4, title: "end of discharge" }
        ]
    }
    function test_right_panel_follows_the_setting(data) {
        var screen = createTemporaryObject(screenComponent, testCase)
        Presentation.batterySettings.selectedSetting = data.setting
        tryVerify(function() { return screen.secondPanelItem !== null && screen.secondPanelItem.title === data.title })
        compare(screen.primaryPanelItem.table.currentIndex, data.setting)
        if (data.setting === 4)
            compare(screen.secondPanelItem.graph.points.length, 3)
    }
}
