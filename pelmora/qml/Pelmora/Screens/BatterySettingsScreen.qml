import QtQuick 2.4
import Pelmora 1.0
import "../Panels"

// The battery setting groups on the left, the chosen group on the right;
// the presenter names the group's panel.
PanelScreen {
    id: screen

    property var presenter: Presentation.batterySettings

    panelCount: 2
    primaryPanel: Component { BatterySettingsPanel { presenter: screen.presenter } }
    secondPanel: presenter ? presenter.selectedSettingsPanel : undefined
}
