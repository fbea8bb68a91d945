import QtQuick 2.4
import QelComponents 1.0
import Pelmora 1.0

// The spare parts of the unit; the last column holds a picture of the part,
// named by the cell's text.
BasePanel {
    id: panel

    property var presenter: Presentation.spareParts

    title: qsTr("SPARE PARTS") + Presentation.translationToken

    TableGrid {
        id: table
        objectName: "partsTable"
        anchors.fill: parent
        anchors.margins: 5
        model: panel.presenter ? panel.presenter.sparePartsModel : null
        sectionSizes: [200, 100, 150, 100, -1]
        sortingEnabled: false
        currentIndex: -1
        delegate: TableDelegate {
            id: partRow
            readonly: true
            selectionEnabled: false
            componentForColumn: function(column) { return column === 4 ? pictureCell : partRow.defaultComponent }
        }
    }
    Component {
        id: pictureCell
        Image {
            objectName: "partPicture"
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            source: parent ? parent.cellText : ""
            fillMode: Image.PreserveAspectFit
            asynchronous: true
        }
    }
}
