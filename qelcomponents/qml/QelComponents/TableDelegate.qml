import QtQuick 2.4
import QelSkin 1.0

// The table row of a TableGrid: one cell per column, each made by
// componentForColumn(column, firstRow). A selected row may show a second
// row (double rows) or, for cells too narrow for their text, one extra row
// per clipped cell with the column's title and the full text.
BasicListDelegate {
    id: row

    property real columnSpacing: 0
    property real firstColumnPadding: 0
    property int fontPixelSize: skin.delegate.fontSize
    property int fontWeight: skin.delegate.fontWeight
    property string fontName: skin.delegate.fontName
    // function(column, firstRow) -> Component; defaults to the components below.
    property var componentForColumn
    property Component defaultComponent: defaultCell
    property Component defaultDoubleRowComponent: defaultCell
    property Component headerComponent: headerCell
    property int columnCount: listGrid ? listGrid.columnCount : 0
    // function(column) -> width; defaults to the grid's section sizes.
    property var sectionSizeFunction
    property int doubleRowColumnCount: listGrid ? listGrid.doubleRowColumnCount : 0
    property var doubleRowSectionSizeFunction
    property var clippedCells: []
    readonly property real firstColumnInset: firstColumnPadding + checkBoxWidth
    readonly property color textColor: selected ? skin.delegate.selectedFontColor : skin.delegate.fontColor

    function cellComponent(column, firstRow) {
        if (typeof componentForColumn === "function")
            return componentForColumn(column, firstRow)
        return firstRow ? defaultComponent : defaultDoubleRowComponent
    }
    function cellWidth(column) {
        var width = typeof sectionSizeFunction === "function" ? sectionSizeFunction(column)
                  : listGrid ? listGrid.sectionSize(column) : 0
        return Math.max(0, width - columnSpacing - (column === 0 ? firstColumnInset : 0))
    }
    function doubleRowCellWidth(column) {
        var width = typeof doubleRowSectionSizeFunction === "function" ? doubleRowSectionSizeFunction(column)
                  : listGrid ? listGrid.doubleRowSectionSize(column) : 0
        return Math.max(0, width - columnSpacing - (column === 0 ? firstColumnInset : 0))
    }
    function roleText(role) {
        var value = rowModel && role !== undefined ? rowModel[role] : undefined
        return value === undefined || value === null ? "" : String(value)
    }
    function headerTitle(column) {
        var titles = listGrid ? listGrid.headerModel : undefined
        var title = !titles ? undefined
                  : typeof titles.headerData === "function" ? titles.headerData(column, Qt.Horizontal) : titles[column]
        return title === undefined || title === null ? "" : String(title)
    }
    // Collects the columns whose text does not fit their cell.
    function updateClippedCells() {
        if (!doubleRowSelectionEnabled && !clippedRowSelectionEnabled)
            return
        var clipped = []
        for (var i = 0; i < cells.count; ++i) {
            var cell = cells.itemAt(i)
            if (cell && cell.clipped)
                clipped.push(i)
        }
        clippedCells = clipped
        numClippedColumns = clipped.length
        clippedRowSelectionRequired = clipped.length > 0
    }

    Component.onCompleted: Qt.callLater(updateClippedCells)
    onDoubleRowSelectionEnabledChanged: Qt.callLater(updateClippedCells)
    onClippedRowSelectionEnabledChanged: Qt.callLater(updateClippedCells)

    Component {
        id: defaultCell
        TextCustom {
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            text: parent ? parent.cellText : ""
            color: row.textColor
            font.pixelSize: row.fontPixelSize
            font.weight: row.fontWeight
            font.family: row.fontName
        }
    }
    Component {
        id: headerCell
        TextCustom {
            height: parent ? parent.height : 0
            verticalAlignment: Text.AlignVCenter
            text: parent ? parent.cellText : ""
            color: row.textColor
            font.pixelSize: row.fontPixelSize
            font.weight: Font.DemiBold
            font.family: row.fontName
        }
    }

    Row {
        id: firstRow
        objectName: "firstRow"
        x: row.firstColumnInset
        height: row.rowHeight
        spacing: row.columnSpacing
        Repeater {
            id: cells
            model: row.columnCount
            delegate: Loader {
                readonly property int column: index
                readonly property bool firstRow: true
                readonly property string cellText: row.roleText(row.ids[index])
                readonly property bool clipped: item !== null && item.implicitWidth > width
                objectName: "cell" + index
                width: row.cellWidth(index)
                height: row.rowHeight
                sourceComponent: row.cellComponent(index, true)
                onClippedChanged: Qt.callLater(row.updateClippedCells)
            }
        }
    }

    // The second row of a selected row with double rows.
    Row {
        objectName: "doubleRow"
        x: row.firstColumnInset
        y: row.rowHeight
        height: row.rowHeight
        spacing: row.columnSpacing
        visible: row.selected && row.rowCount > 1 && row.doubleRowSelectionEnabled
        Repeater {
            model: parent.visible ? row.doubleRowColumnCount : 0
            delegate: Loader {
                readonly property int column: index
                readonly property bool firstRow: false
                readonly property string cellText: row.roleText(row.secondRowIds[index])
                width: row.doubleRowCellWidth(index)
                height: row.rowHeight
                sourceComponent: row.cellComponent(index, false)
            }
        }
    }

    // One row per clipped cell of a selected row: "Title: " and the full text.
    Column {
        objectName: "clippedRows"
        x: row.firstColumnInset
        y: row.rowHeight
        width: row.width - x
        visible: row.selected && row.rowCount > 1 && row.clippedRowSelectionEnabled && !row.doubleRowSelectionEnabled
        Repeater {
            model: parent.visible ? row.clippedCells : []
            delegate: Row {
                objectName: "clippedRow" + index
                readonly property int column: modelData
                height: row.rowHeight
                Loader {
                    readonly property int column: modelData
                    readonly property string cellText: row.headerTitle(modelData) + ": "
                    height: row.rowHeight
                    sourceComponent: row.headerComponent
                }
                TextCustom {
                    objectName: "fullText"
                    height: row.rowHeight
                    verticalAlignment: Text.AlignVCenter
                    text: row.roleText(row.ids[modelData])
                    color: row.textColor
                    font.pixelSize: row.fontPixelSize
                    font.weight: row.fontWeight
                    font.family: row.fontName
                }
            }
        }
    }
}
