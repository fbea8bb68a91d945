import QtQuick 2.4
import Pelmora 1.0
import "../Panels"

// The battery operations on the left, the chosen one on the right; the
// presenter names its panel.
PanelScreen {
    id: screen

    property var presenter: Presentation.batteryOperations

    panelCount: 2
    primaryPanel: Component { BatteryOperationsPanel { presenter: screen.presenter } }
    secondPanel: presenter ? presenter.selectedOperationPanel : undefined
}
