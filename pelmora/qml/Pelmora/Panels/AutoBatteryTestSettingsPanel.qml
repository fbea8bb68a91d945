import QtQuick 2.4
import Pelmora 1.0

// When and how the unit tests its battery by itself.
BatterySettingsBrowserPanel {
    title: qsTr("AUTOMATIC BATTERY TEST SETTINGS") + Presentation.translationToken
    fields: presenter ? presenter.autoBatteryTestSettingsFields : []
    rowHeightFactor: 1.1
    rowSpacing: 5
    labelFraction: 0.48
    disableKeyboardNextButton: true
}
