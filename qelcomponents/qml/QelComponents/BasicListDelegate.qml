import QtQuick 2.4
import QelSkin 1.0

// The base of the rows of a ListGrid2: selection, colours, separator and
// clicks. A selected row may span more rows to show a second row or the
// full texts of clipped cells.
Rectangle {
    id: row

    property var skin: listGrid ? listGrid.skin : Skin.body.listGrid
    property var listGrid: ListView.view ? ListView.view.ownerGrid : null
    // The row's number and model data; -1 and null outside a view.
    readonly property int rowIndex: typeof index === "number" ? index : -1
    readonly property var rowModel: typeof model !== "undefined" ? model : null
    readonly property var ids: listGrid ? listGrid.ids : []
    readonly property var secondRowIds: listGrid ? listGrid.secondRowIds : []
    readonly property var selectionModel: listGrid ? listGrid.selectionModel : undefined
    property bool gridLinesVisible: skin.rowSeparator.enabled
    property bool readonly: false
    property bool selectionEnabled: true
    property bool deSelectionEnabled: listGrid ? listGrid.deSelectEnabled : false
    property bool doubleRowSelectionEnabled: false
    property bool clippedRowSelectionEnabled: false
    property bool clippedRowSelectionRequired: false
    property int numClippedColumns: 0
    readonly property bool multiSelectMode: listGrid ? listGrid.multiSelectMode : false
    readonly property bool hasSelectionList: selectionModel !== undefined && selectionModel !== null
    readonly property bool isCurrent: ListView.isCurrentItem
    readonly property bool selected: !selectionEnabled ? false
                                   : hasSelectionList ? selectionModel.indexOf(rowIndex) >= 0 : isCurrent
    readonly property int rowCount: doubleRowSelectionEnabled && numClippedColumns > 0 && selected ? 2
                                  : clippedRowSelectionEnabled && clippedRowSelectionRequired && selected
                                    ? numClippedColumns + 1 : 1
    readonly property real rowHeight: skin.rowHeight
    readonly property real checkBoxWidth: multiSelectMode ? skin.checkBoxWidth : 0

    signal clicked()
    signal doubleClick()
    signal pressAndHoldIndex()
    signal selectionChanged(bool selected)

    function setCurrent(i) {
        if (ListView.view)
            ListView.view.currentIndex = i
    }
    function toggleInSelection() {
        var list = hasSelectionList ? selectionModel.slice() : []
        var at = list.indexOf(rowIndex)
        if (at >= 0)
            list.splice(at, 1)
        else
            list.push(rowIndex)
        listGrid.selectionModel = list
        return at < 0
    }
    function handleClick() {
        if (!enabled || readonly)
            return
        if (multiSelectMode && listGrid) {
            var member = toggleInSelection()
            selectionChanged(member)
            setCurrent(rowIndex)
            clicked()
            return
        }
        var wasSelected = selected
        if (!wasSelected) {
            if (hasSelectionList && listGrid)
                listGrid.selectionModel = [rowIndex]
            selectionChanged(true)
            setCurrent(rowIndex)
            clicked()
        } else if (deSelectionEnabled) {
            if (hasSelectionList && listGrid)
                listGrid.selectionModel = []
            selectionChanged(false)
            setCurrent(-1)
            clicked()
        }
    }

    width: ListView.view ? ListView.view.width : implicitWidth
    height: rowHeight * rowCount
    color: enabled && selected ? skin.bgColorSelected
         : skin.alternateColor && rowIndex % 2 === 0 ? skin.altBgColor : skin.bgColor

    MouseArea {
        anchors.fill: parent
        onClicked: row.handleClick()
        onDoubleClicked: row.doubleClick()
        onPressAndHold: row.pressAndHoldIndex()
    }

    CheckBox {
        objectName: "selectionBox"
        x: 4
        y: (row.rowHeight - height) / 2
        z: 2
        visible: row.multiSelectMode
        checked: row.hasSelectionList && row.selectionModel.indexOf(row.rowIndex) >= 0
        // The row decides; the box only shows its membership.
        MouseArea {
            anchors.fill: parent
            onClicked: row.handleClick()
        }
    }

    Rectangle {
        objectName: "rowSeparator"
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.rightMargin: row.skin.scrollBarPadding
        height: row.skin.rowSeparator.height
        color: row.skin.rowSeparator.color
        visible: row.gridLinesVisible && row.ListView.view !== null && row.rowIndex < row.ListView.view.count - 1
    }
}
