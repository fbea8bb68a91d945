import QtQuick 2.4
import QelSkin 1.0

// A list of rows under a column header. Rows are selected through the
// list's current row, or through selectionModel (a list of row numbers)
// when that is set.
Rectangle {
    id: grid

    property var skin: Skin.body.listGrid
    property var model
    property Component delegate: ListDelegate {}
    property alias currentIndex: view.currentIndex
    property var headerModel: model
    property var sectionSizes
    property var firstRowHeaderSectionSizes
    property var doubleRowSectionSizes
    property real headerPadding: 0
    property real headerHeight: headerSkin.height
    property bool headerMultiline: false
    property var headerSkin: skin.header
    property bool sortingEnabled: false
    property int sortingColumn: -1
    property bool sortingAscending: false
    property var selectionModel
    property bool deSelectEnabled: false
    property alias interactive: view.interactive
    property alias cacheBuffer: view.cacheBuffer
    property real scrollBarRightMargin: 0
    property alias transientMode: scrollBar.transientMode
    property bool multiSelectMode: false
    readonly property alias count: view.count
    readonly property int columnCount: calculateColumnCount(1)
    readonly property int doubleRowColumnCount: calculateColumnCount(2)
    readonly property alias listView: view
    readonly property alias listViewHeader: header
    property var listViewModel: model
    readonly property var ids: roleIds("c", columnCount)
    readonly property var secondRowIds: roleIds("secondRowc", doubleRowColumnCount)
    // Counts up when the model's columns may have changed.
    property int _columnsRevision: 0

    function roleIds(prefix, count) {
        var list = []
        for (var i = 0; i < count; ++i)
            list.push(prefix + i)
        return list
    }
    // Columns of row 1 (sectionSizes) or row 2 (doubleRowSectionSizes):
    // the model's columns, capped by a shorter, non-empty size list.
    function calculateColumnCount(row) {
        _columnsRevision // a dependency of the bindings that call this
        if (model === undefined || model === null)
            return 0
        var count = typeof model.columnCount === "function" ? model.columnCount()
                  : Array.isArray(model) ? model.length
                  : Array.isArray(headerModel) ? headerModel.length : 0
        var sizes = row === 2 ? doubleRowSectionSizes : sectionSizes
        if (sizes && sizes.length > 0 && sizes.length < count)
            count = sizes.length
        return count
    }
    function getColumnIds(row) {
        return row === 2 ? secondRowIds : ids
    }
    function rowCount() {
        return view.count
    }
    function selectAll() {
        var all = []
        for (var i = 0; i < view.count; ++i)
            all.push(i)
        selectionModel = all
    }
    // A grid without a selection list follows its current row, and keeps
    // doing so after a deselection.
    function deselectAll() {
        if (selectionModel === undefined || selectionModel === null) {
            view.currentIndex = -1
            return
        }
        selectionModel = []
    }
    function selectItem(index) {
        var list = selectionModel ? selectionModel.slice() : []
        if (list.indexOf(index) < 0)
            list.push(index)
        selectionModel = list
    }
    function deselectItem(index) {
        if (selectionModel === undefined || selectionModel === null) {
            if (view.currentIndex === index)
                view.currentIndex = -1
            return
        }
        var list = selectionModel.slice()
        var at = list.indexOf(index)
        if (at >= 0)
            list.splice(at, 1)
        selectionModel = list
    }
    function isSelected(index) {
        return selectionModel !== undefined && selectionModel !== null && selectionModel.indexOf(index) >= 0
    }
    function sectionSize(index) {
        return header.sectionSize(index, 1)
    }
    // Widths of the second row, shared out as the header shares its own.
    function doubleRowSectionSize(index) {
        var sizes = doubleRowSectionSizes
        var total = header.width - headerPadding
        if (!sizes || index >= sizes.length)
            return doubleRowColumnCount > 0 ? total / doubleRowColumnCount : 0
        if (sizes[index] >= 0)
            return sizes[index]
        var fixed = 0
        var shares = 0
        for (var i = 0; i < sizes.length; ++i) {
            if (sizes[i] >= 0)
                fixed += sizes[i]
            else
                ++shares
        }
        var share = (total - fixed) / shares
        return share < 0 ? Math.abs(sizes[index]) : share
    }
    // A header click; TableGrid sorts its proxy here.
    function handleSortRequest(column, ascending) {
        sortingColumn = column
        sortingAscending = ascending
    }

    color: skin.color
    clip: true

    Connections {
        target: grid.model !== undefined && grid.model !== null && typeof grid.model.columnCount === "function"
                ? grid.model : null
        ignoreUnknownSignals: true
        function onModelReset() { ++grid._columnsRevision }
        function onColumnsInserted() { ++grid._columnsRevision }
        function onColumnsRemoved() { ++grid._columnsRevision }
        function onLayoutChanged() { ++grid._columnsRevision }
    }

    onSortingColumnChanged: header.sortingColumn = sortingColumn
    onSortingAscendingChanged: header.sortingAscending = sortingAscending

    ListHeader {
        id: header
        width: parent.width
        // headerHeight is the titles' row; a group row above them adds its own.
        height: grid.headerHeight > 0 ? grid.headerHeight + (header.hasFirstRow ? header.rowHeight : 0) : 0
        visible: grid.headerHeight > 0
        model: grid.headerModel
        sectionSizes: grid.sectionSizes
        firstRowSectionSizes: grid.firstRowHeaderSectionSizes
        padding: grid.headerPadding
        multiline: grid.headerMultiline
        headerSkin: grid.headerSkin
        sortingEnabled: grid.sortingEnabled
        Component.onCompleted: {
            sortingAscending = grid.sortingAscending
            sortingColumn = grid.sortingColumn
        }
        onSortRequested: grid.handleSortRequest(column, ascending)
    }

    Rectangle {
        id: headerSeparator
        anchors.top: header.bottom
        width: parent.width
        height: visible ? 1 : 0
        visible: header.visible && grid.headerSkin.separatorEnabled === true
        color: visible ? grid.headerSkin.separatorColor : "transparent"
    }

    ListView {
        id: view
        objectName: "listView"
        readonly property Item ownerGrid: grid
        anchors { top: headerSeparator.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        anchors.rightMargin: scrollBar.reservedSpace
        model: grid.listViewModel
        delegate: grid.delegate
        clip: true
        currentIndex: -1
        boundsBehavior: Flickable.StopAtBounds
        flickDeceleration: 2 * maximumFlickVelocity
        onMovementStarted: collector.stop()
        onMovementEnded: collector.restart()
    }

    // Frees what scrolling left behind once the list rests.
    Timer {
        id: collector
        interval: 10000
        onTriggered: gc()
    }

    ScrollBar {
        id: scrollBar
        flickable: view
        anchors.top: view.top
        anchors.bottom: view.bottom
        anchors.right: parent.right
        anchors.rightMargin: grid.scrollBarRightMargin + grid.skin.scrollBarPadding
    }
}
