import QtQuick 2.4
import Pelmora 1.0

// The output contacts on the left, the selected contact's event and delay
// on the right.
TwoPanelScreen {
    primaryPanel: Component { OutputContactSettingsPanel {} }
    secondPanel: Component { OutputContactDetailsPanel {} }
}
