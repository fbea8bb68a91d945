import QtQuick 2.4
import QelComponents 1.0
import Pelmora 1.0

// The components' run hours, scrollable sideways. On the status screen no
// row is chosen after a reset, so that its details do not open by themselves.
SelectionListPanel {
    id: panel

    signal clicked()

    presenter: Presentation.totalRunHours
    model: presenter ? presenter.totalRunHoursListModel : null
    selectionProperty: "selectedComponent"
    headerTexts: null
    sectionSizes: [180, 120, 100]
    resetRow: isOnStatusScreen ? -1 : 0
    title: qsTr("TOTAL RUN HOURS") + Presentation.translationToken
    onRowClicked: clicked()
    minimumTableWidth: 400
}
