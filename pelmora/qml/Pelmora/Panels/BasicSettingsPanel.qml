import QtQuick 2.4
import Pelmora 1.0

// The battery's identity and basic settings.
BatterySettingsBrowserPanel {
    title: qsTr("BASIC BATTERY SETTINGS") + Presentation.translationToken
    fields: presenter ? presenter.basicSettingsFields : []
    rowHeightFactor: 1
    rowSpacing: 5
    labelFraction: 0.5
}
