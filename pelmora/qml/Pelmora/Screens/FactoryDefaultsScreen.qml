import QtQuick 2.4
import Pelmora 1.0
import "../Panels"

// The factory-default items in the service-mode list on the left, the
// chosen item's panel on the right.
PanelScreen {
    id: screen

    property var presenter: Presentation.factoryDefaults

    panelCount: 2
    primaryPanel: Component { ServicePanel { presenter: screen.presenter } }
    secondPanel: presenter ? presenter.item : ""
    onResetScreen: if (primaryPanelItem) primaryPanelItem.resetPanel()
}
