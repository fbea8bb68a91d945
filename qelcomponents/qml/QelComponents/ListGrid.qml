import QtQuick 2.4
import QelSkin 1.0
import QelComponents 1.0

// The older grid: its own SortProxyModel is the list's model while sorting
// is enabled. Each row loads the delegate, which reads the row through its
// Loader parent: listItemHeight, listItemWidth, rowIndex, dataModel,
// columnSpacing, selected, rowModel and invalid.
Rectangle {
    id: grid

    property var skin: Skin.body.listGrid
    property var model
    property Component delegate: defaultRow
    property alias currentIndex: view.currentIndex
    property var headerModel: model
    property var sectionSizes
    property real headerPadding: 0
    property real headerHeight: headerSkin.height
    property var headerSkin: skin.header
    property bool sortingEnabled: true
    property int sortingColumn: -1
    property bool sortingAscending: false
    property real rowHeight: skin.rowHeight
    property bool readOnly: false
    property real contentPadding: 0
    property real columnSpacing: 0
    property var selectionModel
    property bool deSelectEnabled: false
    property bool multiSelectMode: false
    property alias interactive: view.interactive
    property alias cacheBuffer: view.cacheBuffer
    readonly property alias count: view.count
    readonly property int columnCount: calculateColumnCount(1)
    readonly property alias listView: view
    readonly property alias listViewHeader: header
    readonly property alias sortProxyModel: sortProxy
    readonly property var listViewModel: !model ? null : sortingEnabled ? sortProxy : model
    readonly property var ids: {
        var list = []
        for (var i = 0; i < columnCount; ++i)
            list.push("c" + i)
        return list
    }

    // Counts up when the model's columns may have changed.
    property int _columnsRevision: 0

    signal selectionChanged(int index, bool status)
    signal pressAndHoldIndex(int index)
    signal doubleClick(int index)

    function calculateColumnCount(row) {
        _columnsRevision // a dependency of the bindings that call this
        if (!model)
            return 0
        var count = typeof model.columnCount === "function" ? model.columnCount()
                  : Array.isArray(headerModel) ? headerModel.length : 0
        if (sectionSizes && sectionSizes.length > 0 && sectionSizes.length < count)
            count = sectionSizes.length
        return count
    }
    function getColumnIds(row) {
        return ids
    }
    function isSelected(row) {
        return selectionModel !== undefined && selectionModel !== null ? selectionModel.indexOf(row) >= 0
                                                                      : row === view.currentIndex
    }
    function selectAll() {
        var all = []
        for (var i = 0; i < view.count; ++i)
            all.push(i)
        selectionModel = all
    }
    function deselectAll() {
        selectionModel = []
    }
    function selectItem(index) {
        var list = selectionModel ? selectionModel.slice() : []
        if (list.indexOf(index) < 0)
            list.push(index)
        selectionModel = list
    }
    function deselectItem(index) {
        var list = selectionModel ? selectionModel.slice() : []
        var at = list.indexOf(index)
        if (at >= 0)
            list.splice(at, 1)
        selectionModel = list
    }
    function sectionSize(index) {
        return header.sectionSize(index, 1)
    }
    function filterColumn(column, regexp) {
        sortProxy.filterColumn(column, regexp)
    }
    function getSourceRowIndex(row) {
        return sortingEnabled ? sortProxy.getSourceRowIndex(row) : row
    }
    function rowClicked(row) {
        if (readOnly)
            return
        var wasSelected = isSelected(row)
        if (multiSelectMode || (selectionModel !== undefined && selectionModel !== null && wasSelected)) {
            if (wasSelected)
                deselectItem(row)
            else
                selectItem(row)
        } else if (selectionModel !== undefined && selectionModel !== null) {
            selectionModel = [row]
        }
        if (!wasSelected) {
            view.currentIndex = row
            selectionChanged(row, true)
        } else if (deSelectEnabled || multiSelectMode) {
            if (view.currentIndex === row)
                view.currentIndex = -1
            selectionChanged(row, false)
        }
    }

    color: skin.color
    clip: true

    Connections {
        target: grid.model && typeof grid.model.columnCount === "function" ? grid.model : null
        ignoreUnknownSignals: true
        function onModelReset() { ++grid._columnsRevision }
        function onColumnsInserted() { ++grid._columnsRevision }
        function onColumnsRemoved() { ++grid._columnsRevision }
    }

    SortProxyModel {
        id: sortProxy
        sortModel: grid.model ? grid.model : null
    }

    ListHeader {
        id: header
        width: parent.width
        height: grid.headerHeight
        visible: grid.headerHeight > 0
        model: grid.headerModel
        sectionSizes: grid.sectionSizes
        padding: grid.headerPadding
        headerSkin: grid.headerSkin
        sortingEnabled: grid.sortingEnabled
        onSortRequested: {
            grid.sortingColumn = column
            grid.sortingAscending = ascending
            sortProxy.sortColumn(column, ascending)
        }
    }

    ListView {
        id: view
        objectName: "listView"
        anchors { top: header.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        anchors.margins: grid.contentPadding
        anchors.rightMargin: grid.contentPadding + scrollBar.reservedSpace
        model: grid.listViewModel
        clip: true
        currentIndex: -1
        boundsBehavior: Flickable.StopAtBounds
        flickDeceleration: 2 * maximumFlickVelocity

        delegate: Rectangle {
            id: rowItem
            readonly property bool selected: grid.isSelected(index)
            width: view.width
            height: grid.rowHeight
            color: selected ? grid.skin.bgColorSelected
                 : grid.skin.alternateColor && index % 2 === 0 ? grid.skin.altBgColor : grid.skin.bgColor

            MouseArea {
                anchors.fill: parent
                onClicked: grid.rowClicked(index)
                onPressAndHold: grid.pressAndHoldIndex(index)
                onDoubleClicked: grid.doubleClick(index)
            }
            Loader {
                id: rowLoader
                readonly property real listItemHeight: rowItem.height
                readonly property real listItemWidth: rowItem.width
                readonly property int rowIndex: index
                readonly property var dataModel: grid.listViewModel
                readonly property real columnSpacing: grid.columnSpacing
                readonly property bool selected: rowItem.selected
                readonly property var rowModel: model
                property bool invalid: false
                anchors.fill: parent
                sourceComponent: grid.delegate
                Component.onDestruction: invalid = true
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: grid.skin.rowSeparator.height
                color: grid.skin.rowSeparator.color
                visible: grid.skin.rowSeparator.enabled && index < view.count - 1
            }
        }
    }

    ScrollBar {
        id: scrollBar
        flickable: view
        anchors.top: view.top
        anchors.bottom: view.bottom
        anchors.right: parent.right
    }

    Component {
        id: defaultRow
        Row {
            id: cells
            spacing: parent ? parent.columnSpacing : 0
            Repeater {
                model: grid.columnCount
                delegate: TextCustom {
                    width: grid.sectionSize(index) - cells.spacing
                    height: cells.parent ? cells.parent.listItemHeight : 0
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    text: {
                        var row = cells.parent ? cells.parent.rowModel : null
                        var value = row ? row[grid.ids[index]] : undefined
                        return value === undefined || value === null ? "" : String(value)
                    }
                    color: cells.parent && cells.parent.selected ? grid.skin.delegate.selectedFontColor
                                                                 : grid.skin.delegate.fontColor
                    font.pixelSize: grid.skin.delegate.fontSize
                    font.family: grid.skin.delegate.fontName
                }
            }
        }
    }
}
