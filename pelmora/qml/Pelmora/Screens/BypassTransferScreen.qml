import QtQuick 2.4
import Pelmora 1.0
import "../Panels"

// The bypass transfer list on the left, the chosen item's panel on the
// right, made again whenever the item's panel changes.
PanelScreen {
    id: screen

    property var presenter: Presentation.transfer

    panelCount: 2
    primaryPanel: Component { BypassTransferPanel { presenter: screen.presenter } }
    secondPanel: presenter ? presenter.selectedOperationPanel : ""
    onResetScreen: if (primaryPanelItem) primaryPanelItem.resetPanel()
}
