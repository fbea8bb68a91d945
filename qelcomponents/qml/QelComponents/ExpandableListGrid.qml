import QtQuick 2.4
import QelSkin 1.0

// A tree shown as the flat list of its visible rows: the tree model goes
// through a filter proxy and an expandable-list proxy (made by the
// "controller" context object). Clicking a row with children expands or
// collapses it; clicking a leaf toggles it in selectionModel (a list of
// filter-proxy indexes) when that is set.
Rectangle {
    id: grid

    property var skin: Skin.body.treeGrid
    property var model
    property Component delegate: defaultDelegate
    property var sectionSizes
    property real rowHeight: skin.rowHeight
    // Filter-proxy index of the current row.
    property var currentItem: null
    property var headerModel
    property bool headerVisible: true
    property real columnSpacing: 0
    property var selectionModel
    property real rowPadding: 0
    property int levelRole: 356
    property int expandedRole: 357
    property alias currentIndex: view.currentIndex
    readonly property alias listView: view
    readonly property var filterProxyModel: _filter
    readonly property var proxyModel: _proxy
    readonly property int columnCount: {
        _columnsRevision // recounted when the model resets
        if (!_proxy)
            return 0
        var count = _proxy.columnCount()
        return sectionSizes && sectionSizes.length > 0 && sectionSizes.length < count ? sectionSizes.length : count
    }
    property var _filter: null
    property int _columnsRevision: 0
    property var _proxy: null

    signal selectionChanged(var index, bool status)

    function rebuildChain() {
        if (_filter && _filter.sourceModel === model)
            return
        if (!model) {
            _proxy = null
            _filter = null
            return
        }
        var filter = controller.filterModel(model)
        _filter = filter
        _proxy = controller.expandableListModel(filter)
    }
    function sameIndex(a, b) {
        return a !== undefined && a !== null && b !== undefined && b !== null && a.valid && b.valid
            && a.row === b.row && a.column === b.column && a.internalId === b.internalId
    }
    function inSelection(index) {
        if (!selectionModel)
            return false
        for (var i = 0; i < selectionModel.length; ++i)
            if (sameIndex(selectionModel[i], index))
                return true
        return false
    }
    function clearSelection() {
        if (selectionModel !== undefined && selectionModel !== null)
            selectionModel = []
        selectionChanged(undefined, false)
    }
    function toProxyIndex(index) {
        return typeof index === "number" ? _proxy.index(index, 0) : index
    }
    // Runs change, which shows or hides rows, keeping the current item current.
    function keepCurrent(change) {
        var current = view.currentIndex >= 0 ? _proxy.mapToSource(_proxy.index(view.currentIndex, 0)) : null
        change()
        view.forceLayout()
        var row = current && current.valid ? _proxy.mapFromSource(current) : null
        view.currentIndex = row && row.valid && row.row < view.count ? row.row : -1
        updateCurrentItem()
    }
    function updateCurrentItem() {
        currentItem = view.currentIndex >= 0 && _proxy ? _proxy.mapToSource(_proxy.index(view.currentIndex, 0)) : null
    }
    // Flips the expanded flag of a row (a proxy index or row number),
    // keeping the scroll position unless the content now fits.
    function expand(index) {
        if (!_proxy)
            return
        var proxyIndex = toProxyIndex(index)
        var keepY = view.contentY
        keepCurrent(function() {
            _proxy.setData(proxyIndex, _proxy.data(proxyIndex, expandedRole) !== true, expandedRole)
        })
        view.contentY = view.contentHeight > view.height ? Math.min(keepY, view.contentHeight - view.height) : 0
    }
    // Expands every collapsed ancestor of a filter-proxy index, top down.
    function expandSourceItem(item) {
        if (!_filter || !item)
            return
        var ancestors = []
        var p = _filter.parent(item)
        while (_filter.itemIsValid(p)) {
            ancestors.unshift(p)
            p = _filter.parent(p)
        }
        keepCurrent(function() {
            for (var i = 0; i < ancestors.length; ++i)
                if (_filter.data(ancestors[i], expandedRole) !== true)
                    _filter.setData(ancestors[i], true, expandedRole)
        })
    }
    function setCurrentRow(idx, mode) {
        view.currentIndex = idx
        ensureVisible(idx, mode)
    }
    function ensureVisible(index, mode) {
        view.positionViewAtIndex(index, mode === undefined ? ListView.Contain : mode)
    }
    function rowClicked(rowItem) {
        view.currentIndex = rowItem.rowIndex
        if (rowItem.hasChildren) {
            expand(rowItem.rowIndex)
        } else if (selectionModel !== undefined && selectionModel !== null) {
            var list = []
            var found = false
            for (var i = 0; i < selectionModel.length; ++i) {
                if (sameIndex(selectionModel[i], rowItem.sourceIndex))
                    found = true
                else
                    list.push(selectionModel[i])
            }
            if (!found)
                list.push(rowItem.sourceIndex)
            selectionModel = list
            selectionChanged(rowItem.sourceIndex, !found)
        }
    }

    color: skin.bgColor
    clip: true
    onModelChanged: rebuildChain()
    Component.onCompleted: if (!_proxy) rebuildChain()

    Connections {
        target: grid._proxy
        function onModelReset() {
            grid.clearSelection()
        }
        function onLayoutChanged() {
            grid.updateCurrentItem()
        }
    }
    Connections {
        target: grid.model ? grid.model : null
        ignoreUnknownSignals: true
        function onModelReset() {
            ++grid._columnsRevision
            grid.clearSelection()
        }
    }

    ListHeader {
        id: header
        width: parent.width
        height: visible ? Skin.body.listGrid.header.height : 0
        visible: grid.headerVisible && grid.headerModel !== undefined && grid.headerModel !== null
        model: grid.headerModel
        sectionSizes: grid.sectionSizes
        sortingEnabled: false
    }

    ListView {
        id: view
        objectName: "listView"
        anchors { top: header.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        model: grid._proxy
        clip: true
        currentIndex: -1
        boundsBehavior: Flickable.StopAtBounds
        onCurrentIndexChanged: grid.updateCurrentItem()

        delegate: Rectangle {
            id: rowItem
            readonly property int rowIndex: index
            // The model this row belongs to, also while the chain is replaced.
            readonly property var proxy: ListView.view.model
            readonly property var proxyIndex: proxy.index(index, 0)
            readonly property var sourceIndex: proxy.mapToSource(proxyIndex)
            readonly property int level: Number(proxy.data(proxyIndex, grid.levelRole)) || 0
            readonly property bool hasChildren: proxy.filterModel().rowCount(sourceIndex) > 0
            readonly property bool expanded: hasChildren && proxy.data(proxyIndex, grid.expandedRole) === true
            readonly property bool isCurrent: ListView.isCurrentItem
            readonly property bool selected: grid.selectionModel !== undefined && grid.selectionModel !== null
                                             ? grid.inSelection(sourceIndex) : isCurrent
            readonly property real indent: level * grid.skin.delegate.indentWidth + grid.rowPadding

            width: view.width
            height: grid.rowHeight
            color: selected ? grid.skin.bgColorSelected
                 : grid.skin.alternateColor && index % 2 === 0 ? grid.skin.altBgColor : grid.skin.bgColor

            Image {
                x: rowItem.indent
                anchors.verticalCenter: parent.verticalCenter
                width: grid.skin.iconSize
                height: grid.skin.iconSize
                visible: rowItem.hasChildren
                source: visible ? Skin.imagePath(rowItem.expanded ? grid.skin.expandedIcon : grid.skin.collapsedIcon) : ""
            }
            Loader {
                readonly property Item parentItem: grid
                readonly property int rowIndex: index
                readonly property var dataModel: rowItem.proxy
                readonly property var sourceIndex: rowItem.sourceIndex
                readonly property int level: rowItem.level
                readonly property bool selected: rowItem.selected
                readonly property bool expanded: rowItem.expanded
                readonly property bool hasChildren: rowItem.hasChildren
                readonly property real indent: rowItem.indent + grid.skin.iconSize
                anchors.fill: parent
                sourceComponent: grid.delegate
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: grid.skin.rowSeparator.height
                visible: grid.skin.rowSeparator.enabled
                color: grid.skin.rowSeparator.color
            }
            MouseArea {
                anchors.fill: parent
                onClicked: grid.rowClicked(rowItem)
            }
        }
    }

    Component {
        id: defaultDelegate
        Row {
            id: cells
            spacing: grid.columnSpacing
            Repeater {
                model: grid.columnCount
                delegate: Item {
                    id: cell
                    readonly property var row: cells.parent
                    width: (grid.sectionSizes ? header.sectionSize(index, 1) : view.width / Math.max(1, grid.columnCount))
                           - grid.columnSpacing
                    height: grid.rowHeight
                    TextCustom {
                        x: index === 0 && cell.row ? cell.row.indent : 0
                        width: parent.width - x
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        text: {
                            if (!cell.row || !cell.row.dataModel)
                                return ""
                            var value = cell.row.dataModel.data(cell.row.dataModel.index(cell.row.rowIndex, index), 0)
                            return value === undefined || value === null ? "" : String(value)
                        }
                        color: cell.row && cell.row.selected ? grid.skin.delegate.selectedFontColor : grid.skin.delegate.fontColor
                        font.pixelSize: grid.skin.delegate.fontSize
                        font.family: grid.skin.delegate.fontName
                    }
                }
            }
        }
    }
}
