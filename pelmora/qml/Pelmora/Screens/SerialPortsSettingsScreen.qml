import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The serial ports on the left, the current port's settings on the right.
PanelScreen {
    panelCount: 2
    primaryPanel: Component { SerialPortsListPanel {} }
    secondPanel: Component { SerialPortSettingsPanel {} }
}
