import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The settings import on one panel.
PanelScreen {
    panelCount: 1
    primaryPanel: Component { ImportSettingsPanel {} }
}
