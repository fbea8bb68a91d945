import QtQuick 2.4
import Pelmora 1.0

// The control update: firmware packages on the media and the update type.
PanelScreen {
    primaryPanel: Component { ControlUpgradePanel {} }
}
