import QtQuick 2.4
import QelSkin 1.0

// A tree drawn as nested rows: each row is followed by its children while
// the row's expanded flag (expandedRole) is set. Clicking a branch flips the
// flag and resets the model; clicking a leaf toggles it in selectionModel
// (a list of model indexes) when that is set.
Rectangle {
    id: tree

    property var skin: Skin.body.treeGrid
    property var model
    property Component delegate: defaultDelegate
    property var sectionSizes
    property real rowHeight: skin.rowHeight
    property var currentItem
    property var headerModel
    property real columnSpacing: 0
    property var selectionModel
    property real headerHeight: headerModel ? Skin.body.listGrid.header.height : 0
    property bool gridLinesVisible: skin.rowSeparator.enabled
    property bool readOnly: false
    // Roles of the model's level and expanded flag.
    property int levelRole: 356
    property int expandedRole: 357
    readonly property int columnCount: {
        _built // recounted when the model resets
        if (!model || typeof model.columnCount !== "function")
            return 0
        var count = model.columnCount()
        return sectionSizes && sectionSizes.length > 0 && sectionSizes.length < count ? sectionSizes.length : count
    }
    readonly property alias flickable: view
    property bool _built: true

    signal selectionChanged(var index, bool status)

    function sameIndex(a, b) {
        return a !== undefined && a !== null && b !== undefined && b !== null && a.valid && b.valid
            && a.row === b.row && a.column === b.column && a.internalId === b.internalId
    }
    function childCount(parentIndex) {
        if (!model)
            return 0
        return parentIndex ? model.rowCount(parentIndex) : model.rowCount()
    }
    function childIndex(row, parentIndex) {
        return parentIndex ? model.index(row, 0, parentIndex) : model.index(row, 0)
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
    function rebuild() {
        var keep = view.contentY
        _built = false
        _built = true
        view.contentY = Math.max(0, Math.min(keep, view.contentHeight - view.height))
    }
    function rowClicked(rowItem) {
        if (readOnly)
            return
        var index = rowItem.modelIndex
        currentItem = index
        if (rowItem.hasChildren) {
            var previousY = rowItem.mapToItem(view.contentItem, 0, 0).y
            model.setData(index, !rowItem.expanded, expandedRole)
            if (typeof model.reset === "function")
                model.reset()
            else
                rebuild()
            // Keep the row that was current in view.
            if (previousY < view.contentY || previousY + rowHeight > view.contentY + view.height)
                view.contentY = Math.max(0, Math.min(previousY, view.contentHeight - view.height))
        } else if (selectionModel !== undefined && selectionModel !== null) {
            var list = []
            var found = false
            for (var i = 0; i < selectionModel.length; ++i) {
                if (sameIndex(selectionModel[i], index))
                    found = true
                else
                    list.push(selectionModel[i])
            }
            if (!found)
                list.push(index)
            selectionModel = list
            selectionChanged(index, !found)
        }
    }

    color: skin.bgColor
    clip: true

    Connections {
        target: tree.model ? tree.model : null
        ignoreUnknownSignals: true
        function onModelReset() {
            tree.clearSelection()
            tree.rebuild()
        }
        function onLayoutChanged() {
            tree.rebuild()
        }
        function onRowsInserted() {
            tree.rebuild()
        }
        function onRowsRemoved() {
            tree.rebuild()
        }
    }

    ListHeader {
        id: header
        width: parent.width
        height: tree.headerHeight
        visible: tree.headerHeight > 0
        model: tree.headerModel
        sectionSizes: tree.sectionSizes
        sortingEnabled: false
    }

    Flickable {
        id: view
        objectName: "flickable"
        anchors { top: header.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentHeight: rootBranch.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Loader {
            id: rootBranch
            readonly property var branchIndex: null
            width: view.width
            active: tree._built && tree.model !== undefined && tree.model !== null
            sourceComponent: branchComponent
        }
    }

    Component {
        id: branchComponent
        Column {
            id: branch
            readonly property var parentIndex: parent ? parent.branchIndex : null
            width: parent ? parent.width : 0

            Repeater {
                model: tree.childCount(branch.parentIndex)
                delegate: Column {
                    id: node
                    readonly property var modelIndex: tree.childIndex(index, branch.parentIndex)
                    readonly property int level: Number(tree.model.data(modelIndex, tree.levelRole)) || 0
                    readonly property bool hasChildren: tree.model.rowCount(modelIndex) > 0
                    readonly property bool expanded: hasChildren && tree.model.data(modelIndex, tree.expandedRole) === true
                    readonly property bool isCurrent: tree.sameIndex(tree.currentItem, modelIndex)
                    readonly property bool selected: hasChildren || tree.selectionModel === undefined
                                                     || tree.selectionModel === null ? isCurrent
                                                                                     : tree.inSelection(modelIndex)
                    readonly property real indent: level * tree.skin.delegate.indentWidth
                    width: branch.width

                    Rectangle {
                        objectName: "row"
                        width: parent.width
                        height: tree.rowHeight
                        color: node.selected ? tree.skin.bgColorSelected
                             : tree.skin.alternateColor && index % 2 === 0 ? tree.skin.altBgColor : tree.skin.bgColor

                        Image {
                            x: node.indent
                            anchors.verticalCenter: parent.verticalCenter
                            width: tree.skin.iconSize
                            height: tree.skin.iconSize
                            visible: node.hasChildren && !tree.readOnly
                            source: visible ? Skin.imagePath(node.expanded ? tree.skin.expandedIcon
                                                                           : tree.skin.collapsedIcon) : ""
                        }
                        Loader {
                            readonly property var modelIndex: node.modelIndex
                            readonly property int level: node.level
                            readonly property int rowIndex: index
                            readonly property bool selected: node.selected
                            readonly property bool expanded: node.expanded
                            readonly property bool hasChildren: node.hasChildren
                            readonly property real indent: node.indent + tree.skin.iconSize
                            anchors.fill: parent
                            sourceComponent: tree.delegate
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: tree.rowClicked(node)
                        }
                    }
                    Rectangle {
                        width: parent.width
                        height: visible ? tree.skin.rowSeparator.height : 0
                        visible: tree.gridLinesVisible
                        color: tree.skin.rowSeparator.color
                    }
                    Loader {
                        readonly property var branchIndex: node.modelIndex
                        width: parent.width
                        active: node.expanded
                        sourceComponent: branchComponent
                    }
                }
            }
        }
    }

    Component {
        id: defaultDelegate
        Row {
            id: cells
            spacing: tree.columnSpacing
            Repeater {
                model: tree.columnCount
                delegate: Item {
                    id: cell
                    readonly property var row: cells.parent
                    width: header.sectionSize(index, 1) - tree.columnSpacing
                    height: tree.rowHeight
                    TextCustom {
                        x: index === 0 && cell.row ? cell.row.indent : 0
                        width: parent.width - x
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        text: {
                            if (!cell.row || !cell.row.modelIndex)
                                return ""
                            var value = tree.model.data(tree.model.index(cell.row.modelIndex.row, index, cell.row.modelIndex.parent), 0)
                            return value === undefined || value === null ? "" : String(value)
                        }
                        color: cell.row && cell.row.selected ? tree.skin.delegate.selectedFontColor : tree.skin.delegate.fontColor
                        font.pixelSize: tree.skin.delegate.fontSize
                        font.family: tree.skin.delegate.fontName
                    }
                }
            }
        }
    }
}
