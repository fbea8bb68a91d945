import QtQuick 2.4
import Pelmora 1.0

// The bypass transfer items; the chosen one's panel is shown beside the list.
SelectionListPanel {
    presenter: Presentation.transfer
    model: presenter ? presenter.bypassTransferListModel : null
    selectionProperty: "selectedItem"
    title: qsTr("BYPASS TRANSFER LIST") + Presentation.translationToken
}
