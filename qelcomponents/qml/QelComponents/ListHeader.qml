import QtQuick 2.4
import QelSkin 1.0

// The column titles of a grid, from a list of texts or an item model's
// headerData, with an optional extra first row. Clicking a title cycles its
// sorting: ascending, none, descending, ascending, ...
Item {
    id: header

    property var model
    property var sectionSizes
    property var firstRowSectionSizes
    property real padding: 0
    property bool multiline: false
    property bool sortingEnabled: true
    property int sortingColumn: -1
    property bool sortingAscending: false
    property var headerSkin: Skin.body.listGrid.header
    property var titles: []
    property var firstRowTitles: []
    readonly property real rowHeight: headerSkin.height
    readonly property bool hasFirstRow: firstRowTitles.length > 0

    // Per title: clicks so far (from 1) and the direction of the next sort.
    property var _clicks: []
    property var _ascending: []
    property bool _sorting: false
    property var _widthCache: ({})

    signal sortRequested(int column, bool ascending)

    function isItemModel(m) {
        return m !== undefined && m !== null && typeof m.headerData === "function"
    }
    function rebuild() {
        var list = []
        var first = []
        if (isItemModel(model)) {
            var count = typeof model.columnCount === "function" ? model.columnCount() : 0
            if (sectionSizes && sectionSizes.length > 0 && sectionSizes.length < count)
                count = sectionSizes.length
            for (var i = 0; i < count; ++i) {
                var title = model.headerData(i, Qt.Horizontal)
                if (title === undefined)
                    break
                list.push(String(title))
            }
            var firstCount = firstRowSectionSizes ? firstRowSectionSizes.length : 0
            for (var j = 0; j < firstCount; ++j) {
                var group = model.headerData(j, Qt.Horizontal, 298)
                first.push(group === undefined ? "" : String(group))
            }
        } else if (model) {
            for (var k = 0; k < model.length; ++k)
                list.push(String(model[k]))
        }
        var sortedBefore = sortingColumn >= 0 && sortingColumn < titles.length
        var clicks = []
        var ascending = []
        for (var c = 0; c < list.length; ++c) {
            clicks.push(1)
            ascending.push(false)
        }
        _clicks = clicks
        _ascending = ascending
        titles = list
        firstRowTitles = first
        _widthCache = {}
        // A sorting column set before its title came starts its sort now.
        if (!sortedBefore && sortingColumn >= 0 && sortingColumn < list.length)
            sortRequested(sortingColumn, sortingAscending)
    }
    function defaultSectionSize(rowChoice) {
        var count = rowChoice === 0 ? firstRowTitles.length : titles.length
        return count > 0 ? (width - padding) / count : 0
    }
    // Width of column index of the titles (rowChoice 1, the default) or of
    // the extra first row (rowChoice 0). A negative size shares the width
    // that the non-negative sizes leave.
    function sectionSize(index, rowChoice) {
        var row = rowChoice === 0 ? 0 : 1
        var sizes = row === 0 ? firstRowSectionSizes : sectionSizes
        var total = width - padding // read always, so bindings follow these
        var key = row + ":" + index
        if (_widthCache[key] !== undefined)
            return _widthCache[key]
        var result
        if (!sizes || index >= sizes.length || sizes[index] === undefined) {
            result = defaultSectionSize(row)
        } else if (sizes[index] >= 0) {
            result = sizes[index]
        } else {
            var fixed = 0
            var shares = 0
            for (var i = 0; i < sizes.length; ++i) {
                if (sizes[i] >= 0)
                    fixed += sizes[i]
                else
                    ++shares
            }
            result = (total - fixed) / shares
            if (result < 0)
                result = Math.abs(sizes[index])
        }
        _widthCache[key] = result
        return result
    }
    function titleClicked(column) {
        if (!sortingEnabled)
            return
        var clicks = _clicks.slice()
        var ascending = _ascending.slice()
        clicks[column] += 1
        _sorting = true
        if (clicks[column] === 3) {
            clicks[column] = 0
            ascending[column] = true
            sortingAscending = true
            sortingColumn = -1
        } else {
            ascending[column] = !ascending[column]
            sortingAscending = ascending[column]
            sortingColumn = column
        }
        _sorting = false
        _clicks = clicks
        _ascending = ascending
        sortRequested(sortingColumn, sortingAscending)
    }

    implicitHeight: (hasFirstRow ? 2 : 1) * rowHeight
    onModelChanged: rebuild()
    onSectionSizesChanged: rebuild()
    onFirstRowSectionSizesChanged: rebuild()
    onWidthChanged: _widthCache = {}
    onPaddingChanged: _widthCache = {}
    Component.onCompleted: rebuild()
    // A sorting column set from outside starts the same sort.
    onSortingColumnChanged: {
        if (!_sorting && sortingColumn >= 0 && sortingColumn < titles.length)
            sortRequested(sortingColumn, sortingAscending)
    }

    Connections {
        target: header.isItemModel(header.model) ? header.model : null
        ignoreUnknownSignals: true
        function onHeaderDataChanged() {
            header.rebuild()
        }
        function onModelReset() {
            header.rebuild()
        }
        function onColumnsInserted() {
            header.rebuild()
        }
        function onColumnsRemoved() {
            header.rebuild()
        }
    }

    Row {
        id: firstRow
        objectName: "firstRow"
        x: header.padding
        visible: header.hasFirstRow
        height: visible ? header.rowHeight : 0
        Repeater {
            model: header.firstRowTitles
            delegate: TextCustom {
                width: header.sectionSize(index, 0)
                height: firstRow.height
                text: modelData
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: header.headerSkin.fontColor
                font.pixelSize: header.headerSkin.fontSize
                font.weight: header.headerSkin.fontWeight
                font.family: header.headerSkin.fontName
            }
        }
    }

    Row {
        id: titleRow
        objectName: "titles"
        x: header.padding
        anchors.top: firstRow.bottom
        height: header.rowHeight
        Repeater {
            model: header.titles
            delegate: Item {
                objectName: "title" + index
                width: header.sectionSize(index, 1)
                height: titleRow.height

                TextCustom {
                    id: titleText
                    width: Math.min(implicitWidth, parent.width - (sortIcon.visible ? sortIcon.width + 4 : 0))
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData
                    elide: Text.ElideRight
                    wrapMode: header.multiline ? Text.Wrap : Text.NoWrap
                    maximumLineCount: header.multiline ? 2 : 1
                    color: header.headerSkin.fontColor
                    font.pixelSize: header.headerSkin.fontSize
                    font.weight: header.headerSkin.fontWeight
                    font.family: header.headerSkin.fontName
                }
                Image {
                    id: sortIcon
                    objectName: "sortIcon"
                    anchors.left: titleText.right
                    anchors.leftMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                    visible: header.sortingEnabled && header.sortingColumn === index
                    source: visible ? Skin.imageSource + (header.sortingAscending ? "sortup.png" : "sortdown.png") : ""
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: header.titleClicked(index)
                }
            }
        }
    }
}
