import QtQuick 2.4
import Pelmora 1.0
import "../Panels"

// The units on the left, the chosen one's properties on the right.
PanelScreen {
    panelCount: 2
    primaryPanel: Component { UnitListPanel {} }
    secondPanel: Component { UnitSettingsPanel {} }
}
