import QtQuick 2.4
import Pelmora 1.0
import "../Panels"

// The settings the administrator may change, in one panel.
PanelScreen {
    panelCount: 1
    primaryPanel: Component { UpsSettingsPanel {} }
}
