import QtQuick 2.4
import Pelmora 1.0
import "../Panels"

// What the unit is on the left, its components' versions on the right.
PanelScreen {
    id: screen

    panelCount: 2
    primaryPanel: Component { AboutPanel {} }
    secondPanel: Component { ComponentVersionsPanel {} }
}
