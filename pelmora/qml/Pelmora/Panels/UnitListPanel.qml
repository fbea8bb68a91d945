import QtQuick 2.4
import Pelmora 1.0

// The units whose properties can be edited; the chosen one's are shown
// beside it.
SelectionListPanel {
    presenter: Presentation.unitSettings
    model: presenter ? presenter.unitListModel : null
    selectionProperty: "selectedUnit"
    headerTexts: null
    sectionSizes: [75, 75, 100, -1]
    title: qsTr("UNIT") + Presentation.translationToken
}
