import QtQuick 2.4
import Pelmora 1.0

// The performance events; the chosen one's readings are shown beside it.
SelectionListPanel {
    presenter: Presentation.upsPerfomanceMonitor
    model: presenter ? presenter.eventListModel : null
    selectionProperty: "selectedEvent"
    headerTexts: null
    headerHeight: 20
    sectionSizes: [125, 125, -1]
    title: qsTr("UPS PERFORMANCE MONITOR") + Presentation.translationToken
}
