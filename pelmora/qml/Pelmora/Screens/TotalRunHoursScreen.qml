import QtQuick 2.4
import Pelmora 1.0
import "../Panels"

// The components' run hours on the left, the chosen one's details on the
// right. The details panel counts as being on the status screen here.
PanelScreen {
    id: screen

    panelCount: 2
    primaryPanel: Component { TotalRunHoursPanel {} }
    secondPanel: Component { TotalRunHoursDetailsPanel { isOnStatusScreen: true } }
}
