import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0

// A read-only table of details: no current row, no sorting, no grid lines;
// a click on the selected row deselects it. Section sizes and the row look
// come from the skin.
TableGrid {
    id: table

    skin: Skin.body.detailsTable
    sortingEnabled: false
    deSelectEnabled: true
    currentIndex: -1
    sectionSizes: skin.sectionSizes
    delegate: TableDelegate {
        gridLinesVisible: false
    }
}
