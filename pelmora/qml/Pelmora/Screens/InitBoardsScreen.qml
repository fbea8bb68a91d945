import QtQuick 2.4
import Pelmora 1.0
import "../Panels"

// The boards that answer on the bus on the left, what may be reset on the
// selected one on the right.
PanelScreen {
    id: screen

    property var presenter: Presentation.initBoards

    panelCount: 2
    primaryPanel: Component { InitBoardsPanel { presenter: screen.presenter } }
    secondPanel: Component { InitBoardsDetailsPanel { presenter: screen.presenter } }
}
