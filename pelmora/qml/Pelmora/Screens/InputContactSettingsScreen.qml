import QtQuick 2.4
import Pelmora 1.0
import "../Panels"

// The input contacts on the left, the current contact's settings on the
// right.
PanelScreen {
    panelCount: 2
    primaryPanel: Component { InputContactSettingsPanel {} }
    secondPanel: Component { InputContactSettingsDetails {} }
}
