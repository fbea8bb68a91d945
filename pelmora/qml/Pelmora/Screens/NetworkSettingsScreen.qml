import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import "../Panels"

// The network interfaces on the left, the selected one's settings on the
// right.
PanelScreen {
    panelCount: 2
    primaryPanel: Component { NetworkListPanel {} }
    secondPanel: Component { NetworkSettingsPanel {} }
}
