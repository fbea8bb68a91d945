import QtQuick 2.4
import Pelmora 1.0
import "../Panels"

// The remote service's operations on the left, the chosen one's panel on
// the right; the presenter names the panel's file.
PanelScreen {
    id: screen

    property var presenter: Presentation.orsanaServicesOperations

    panelCount: 2
    primaryPanel: Component { OrsanaServicesPanel { presenter: screen.presenter } }
    secondPanel: presenter ? presenter.selectedOperationPanel : undefined
}
