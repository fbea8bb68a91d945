import QtQuick 2.4
import Pelmora 1.0
import "../Panels"

// The landing screen of the Setup tab: the roles on the left, the PIN of
// the chosen role on the right.
PanelScreen {
    id: screen

    panelCount: 2
    primaryPanel: Component {
        ManagePermissionsPanel {
            onRoleChanged: if (screen.secondPanelItem) screen.secondPanelItem.selectedRole = index
        }
    }
    secondPanel: Component {
        ManagePermissionsServicePanel {}
    }

    onResetScreen: {
        if (primaryPanelItem)
            primaryPanelItem.rebuild()
        if (secondPanelItem)
            secondPanelItem.selectedRole = 0
    }
    onPrimaryPanelItemChanged: if (primaryPanelItem) primaryPanelItem.rebuild()

    Connections {
        target: Presentation.settings
        // The role names may be custom labels of the group "Settings".
        function onCustomLabelChanged(group) {
            if (group === "Settings" && screen.secondPanelItem) {
                screen.secondPanelItem.selectedRole = -1
                screen.secondPanelItem.selectedRole = 0
            }
        }
    }
}
