import QtQuick 2.4
import Pelmora 1.0

// The equalize charge settings, kept in the unit's settings.
BatterySettingsBrowserPanel {
    title: qsTr("BATTERY EQUALIZE SETTINGS") + Presentation.translationToken
    source: Presentation.settings
    fields: presenter ? presenter.equalizeChargeSettingsFields : []
    rowHeightFactor: 2
    rowSpacing: 2
    labelFraction: 0.5
}
