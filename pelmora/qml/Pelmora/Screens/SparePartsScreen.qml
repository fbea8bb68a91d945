import QtQuick 2.4
import Pelmora 1.0
import "../Panels"

// The unit's spare parts.
PanelScreen {
    panelCount: 1
    primaryPanel: Component { SparePartsPanel {} }
}
