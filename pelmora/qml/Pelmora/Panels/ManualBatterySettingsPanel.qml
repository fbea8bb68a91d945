import QtQuick 2.4
import Pelmora 1.0

// The settings of a battery test started by hand.
BatterySettingsBrowserPanel {
    title: qsTr("MANUAL BATTERY TEST SETTINGS") + Presentation.translationToken
    fields: presenter ? presenter.manualBatteryTestSettingsFields : []
    rowHeightFactor: 1.1
    rowSpacing: 5
    labelFraction: 0.48
    disableKeyboardNextButton: true
}
