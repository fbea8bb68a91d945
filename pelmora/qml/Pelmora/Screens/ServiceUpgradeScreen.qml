import QtQuick 2.4
import Pelmora 1.0

// The unit software versions offered for installation.
PanelScreen {
    primaryPanel: Component { ServiceUpgradePanel {} }
}
