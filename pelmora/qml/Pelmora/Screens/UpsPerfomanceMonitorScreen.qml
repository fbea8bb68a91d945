import QtQuick 2.4
import Pelmora 1.0
import "../Panels"

// The performance events on the left, the chosen event's readings on the right.
PanelScreen {
    id: screen

    panelCount: 2
    primaryPanel: Component { UPSPerformancePanel {} }
    secondPanel: Component { UPSPerformanceMonitorDetailsPanel {} }
}
