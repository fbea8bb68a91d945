import QtQuick 2.4
import Pelmora 1.0
import "../Panels"

// The scheduled tasks on the left, the chosen task's properties on the right.
PanelScreen {
    id: screen

    panelCount: 2
    primaryPanel: Component { SchedulerPanel {} }
    secondPanel: Component { SchedulerDetailsPanel {} }
}
