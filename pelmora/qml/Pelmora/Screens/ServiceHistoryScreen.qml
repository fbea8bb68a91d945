import QtQuick 2.4
import Pelmora 1.0
import "../Panels"

// The service events on the left, the chosen event's details on the right.
PanelScreen {
    id: screen

    panelCount: 2
    primaryPanel: Component { ServiceHistoryPanel {} }
    secondPanel: Component { ServiceDetailsPanel {} }
}
