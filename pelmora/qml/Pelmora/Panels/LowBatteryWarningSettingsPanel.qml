import QtQuick 2.4
import Pelmora 1.0

// When the unit warns of a low battery.
BatterySettingsBrowserPanel {
    title: qsTr("LOW BATTERY WARNING") + Presentation.translationToken
    fields: presenter ? presenter.lowBatteryWarningSettingsFields : []
    rowHeightFactor: 1.1
    rowSpacing: 5
    labelFraction: 0.5
}
