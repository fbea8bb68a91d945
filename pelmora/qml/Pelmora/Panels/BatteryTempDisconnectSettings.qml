import QtQuick 2.4
import QelComponents 1.0
import Pelmora 1.0

// The battery temperature limits. The warning must come before the
// disconnect: a save with a higher warning limit writes nothing and says so.
BatterySettingsBrowserPanel {
    id: panel

    property int disconnectLimit: 0
    property int warningLimit: 0
    property QtObject warningBox: null

    function loadLimits() {
        if (!presenter)
            return
        disconnectLimit = parseInt(presenter.settingValue(ISettings.BatteryDisconnectTemperatureLimit), 10)
        warningLimit = parseInt(presenter.settingValue(ISettings.BatteryWarningTemperatureLimit), 10)
    }
    function closeWarning() {
        if (warningBox) {
            warningBox.hide()
            warningBox = null
        }
    }
    function save() {
        if (warningLimit > disconnectLimit) {
            closeWarning()
            var host = typeof flyoutFog !== "undefined" && flyoutFog ? flyoutFog : panel
            warningBox = warningComponent.createObject(host, {
                title: qsTr("WARNING") + Presentation.translationToken,
                text: qsTr("Warning Temperature Limit Must be Less Than Disconnect Temperature Limit. ")
                      + qsTr("Please Adjust Warning Temperature \nLimit or Disconnect Temperature Limit")
                      + Presentation.translationToken,
                buttonModel: [{ name: qsTr("OK") + Presentation.translationToken }]
            })
            return
        }
        browser.commit()
    }

    title: qsTr("BATTERY TEMPERATURE DISCONNECT SETTINGS") + Presentation.translationToken
    fields: presenter ? presenter.batteryTempDisconnectSettingsFields : []
    rowHeightFactor: 2
    rowSpacing: 10
    labelFraction: 0.5

    Component.onCompleted: loadLimits()
    onResetPanel: {
        closeWarning()
        loadLimits()
    }

    Connections {
        target: panel.browser
        function onPropertyValueChanged(fieldId, value) {
            if (fieldId === ISettings.BatteryDisconnectTemperatureLimit)
                panel.disconnectLimit = parseInt(value, 10)
            else if (fieldId === ISettings.BatteryWarningTemperatureLimit)
                panel.warningLimit = parseInt(value, 10)
        }
    }
    Component {
        id: warningComponent
        MessageBox {}
    }
}
