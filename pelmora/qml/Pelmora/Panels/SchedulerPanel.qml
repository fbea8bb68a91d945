import QtQuick 2.4
import Pelmora 1.0

// The scheduled tasks; the chosen one's properties are edited beside it.
SelectionListPanel {
    presenter: Presentation.scheduler
    model: presenter ? presenter.items : null
    selectionProperty: "selectedItem"
    title: qsTr("scheduler") + Presentation.translationToken
}
