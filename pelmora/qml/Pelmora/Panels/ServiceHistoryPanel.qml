import QtQuick 2.4
import Pelmora 1.0

// The unit's service events; the chosen one's details are shown beside it.
SelectionListPanel {
    presenter: Presentation.serviceHistory
    model: presenter ? presenter.serviceHistoryModel : null
    selectionProperty: "selectedEvent"
    headerTexts: null
    sectionSizes: [75, 100, -1]
    title: qsTr("SERVICE HISTORY") + Presentation.translationToken
}
