import QtQuick 2.4
import QelComponents 1.0
import Pelmora 1.0

// The readings of the chosen performance event, in two even columns.
BasePanel {
    id: panel

    property var presenter: Presentation.upsPerfomanceMonitor

    title: presenter ? presenter.title : ""
    onResetPanel: table.currentIndex = 0

    TableGrid {
        id: table
        objectName: "detailsTable"
        anchors.fill: parent
        anchors.margins: 5
        model: panel.presenter ? panel.presenter.eventDetailsModel : null
        sectionSizes: [width / 2, width / 2]
        sortingEnabled: false
        deSelectEnabled: true
        currentIndex: 0
    }
}
