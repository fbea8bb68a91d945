import QtQuick 2.4
import Pelmora 1.0

// The service-mode operations. While one runs (activeItem 0 or more) a
// reset shows its row, so the running operation's panel stays in view.
SelectionListPanel {
    id: panel

    presenter: Presentation.service
    model: presenter ? presenter.items : null
    selectionProperty: "selectedItem"
    resetRow: presenter && presenter.activeItem !== undefined && presenter.activeItem >= 0 ? presenter.activeItem : 0
    title: qsTr("service mode") + Presentation.translationToken
}
