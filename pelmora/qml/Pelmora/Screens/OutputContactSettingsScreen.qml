import QtQuick 2.4
import Pelmora 1.0
import "../Panels"

// The output contacts on the left, the selected contact's event and delay
// on the right.
PanelScreen {
    panelCount: 2
    primaryPanel: Component { OutputContactSettingsPanel {} }
    secondPanel: Component { OutputContactDetailsPanel {} }
}
