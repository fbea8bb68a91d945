import QtQuick 2.4
import QelComponents 1.0
import Pelmora 1.0
import "../Panels"

// The saved views of the status screen on the left, the content types to
// place on the right.
PanelScreen {
    id: screen

    panelCount: 2
    primaryPanel: Component { CustomizeLayoutPanel {} }
    secondPanel: Component { PanelOptionsPanel {} }

    Connections {
        target: screen.primaryPanelItem
        ignoreUnknownSignals: true
        function onEditedPositionsChanged() {
            if (screen.secondPanelItem)
                screen.secondPanelItem.updateEditPanels(screen.primaryPanelItem.editedPositions)
        }
        function onStateChanged() {
            if (screen.secondPanelItem)
                screen.secondPanelItem.editMode = screen.primaryPanelItem.state === "edit"
        }
    }
    Connections {
        target: screen.secondPanelItem
        ignoreUnknownSignals: true
        function onSelectedPanelTypeChanged() {
            if (screen.primaryPanelItem)
                screen.primaryPanelItem.selectedPanelType = screen.secondPanelItem.selectedPanelType
        }
    }
}
