import QtQuick 2.4
import Pelmora 1.0

// The input contacts on the left, the current contact's settings on the
// right.
TwoPanelScreen {
    primaryPanel: Component { InputContactSettingsPanel {} }
    secondPanel: Component { InputContactSettingsDetails {} }
}
