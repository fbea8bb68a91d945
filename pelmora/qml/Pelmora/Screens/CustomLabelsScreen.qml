import QtQuick 2.4
import Pelmora 1.0
import "../Panels"

// The label groups on the left (0.4 of the width), the chosen group's labels
// on the right.
PanelScreen {
    panelCount: 2
    widthOffset: -(0.1 * contentWd - spacing / 2)
    primaryPanel: Component { CustomLabelsPanel {} }
    secondPanel: Component { CustomLabelsEditPane {} }
}
