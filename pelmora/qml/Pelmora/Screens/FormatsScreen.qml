import QtQuick 2.4
import Pelmora 1.0
import "../Panels"

// The display formats of dates, times and measurements.
PanelScreen {
    panelCount: 1
    primaryPanel: Component { FormatsPanel {} }
}
