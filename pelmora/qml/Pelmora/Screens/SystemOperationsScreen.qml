import QtQuick 2.4
import Pelmora 1.0
import "../Panels"

// The system operations on the left, the chosen operation's panel on the
// right, made again whenever the operation's panel changes.
PanelScreen {
    id: screen

    property var presenter: Presentation.systemOperations

    panelCount: 2
    primaryPanel: Component { SystemOperationsPanel { presenter: screen.presenter } }
    secondPanel: presenter ? presenter.selectedOperationPanel : ""
    onResetScreen: if (primaryPanelItem) primaryPanelItem.resetPanel()
}
