import QtQuick 2.4
import Pelmora 1.0
import "../Panels"

// The unit's components on the left, the chosen one's details on the right.
PanelScreen {
    id: screen

    panelCount: 2
    primaryPanel: Component { ComponentsPanel {} }
    secondPanel: Component { ComponentDetailsPanel {} }
}
