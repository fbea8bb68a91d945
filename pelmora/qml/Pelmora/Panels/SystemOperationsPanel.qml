import QtQuick 2.4
import Pelmora 1.0

// The system operations; the chosen one's panel is shown beside the list.
SelectionListPanel {
    presenter: Presentation.systemOperations
    model: presenter ? presenter.operationListModel : null
    selectionProperty: "selectedOperation"
    title: qsTr("SYSTEM OPERATIONS") + Presentation.translationToken
}
