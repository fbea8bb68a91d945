import QtQuick 2.4
import Pelmora 1.0
import "../Panels"

// Backup of the settings and their reset to factory values.
PanelScreen {
    panelCount: 1
    primaryPanel: Component { BackupAndRestorePanel {} }
}
