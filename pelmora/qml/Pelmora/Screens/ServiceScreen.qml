import QtQuick 2.4
import Pelmora 1.0
import "../Panels"

// The service-mode operations on the left, the chosen operation's panel on
// the right, made again whenever the operation's panel changes.
PanelScreen {
    id: screen

    property var presenter: Presentation.service

    panelCount: 2
    primaryPanel: Component { ServicePanel { presenter: screen.presenter } }
    secondPanel: presenter ? presenter.item : ""
    onResetScreen: if (primaryPanelItem) primaryPanelItem.resetPanel()
}
