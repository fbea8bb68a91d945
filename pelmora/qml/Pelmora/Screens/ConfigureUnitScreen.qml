import QtQuick 2.4
import Pelmora 1.0
import "../Panels"

// The unit's boards and sections on the left (0.41 of the width), the
// chosen one's settings on the right.
PanelScreen {
    id: screen

    panelCount: 2
    widthOffset: -(0.09 * fullPanelWidth - spacing / 2)
    primaryPanel: Component { ConfigureUnitPanel {} }
    secondPanel: Component { ConfigureUnitDetailsPanel {} }
}
