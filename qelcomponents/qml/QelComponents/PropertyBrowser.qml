import QtQuick 2.4
import QelSkin 1.0

// A header row above a scrollable column of rows, one per property entry
// ({name, value, type, ...}). Each row loads the delegate and hands it the
// entry; the rows' text fields are chained for the keyboard's "Next Field",
// skipping entries whose params is "readonly".
Item {
    id: browser

    property var propertyBrowserSkin: Skin.body.propertyBrowser
    property var model: []
    property var headerModel: []
    property real propertyColumnWidth: propertyBrowserSkin.propertyColumnWidth
    property real propertyRowHeight: propertyBrowserSkin.propertyRowHeight
    property real rowSpacing: propertyBrowserSkin.rowSpacing
    property Component delegate: PropertyBrowserItem {}
    property Component headerDelegate: defaultHeader
    property alias interactive: flick.interactive
    property real headerPadding: 0
    property bool contentVisible: true
    property Component extraContentSourceComponent: null
    readonly property alias flickable: flick
    readonly property int count: rows.count

    // The row item at a row, or null.
    function rowItem(index) {
        var holder = rows.itemAt(index)
        return holder ? holder.item : null
    }
    // Hands a row item its entry.
    function bindRow(item, entry, index) {
        if (!item)
            return
        if ("propertyModel" in item)
            item.propertyModel = entry
        if ("propertyKey" in item)
            item.propertyKey = entry && entry.name !== undefined ? entry.name : ""
        if ("propertyValue" in item)
            item.propertyValue = entry ? entry.value : undefined
        if ("propertyColumnWidth" in item)
            item.propertyColumnWidth = Qt.binding(function() { return browser.propertyColumnWidth })
        if ("propertyRowHeight" in item)
            item.propertyRowHeight = Qt.binding(function() { return browser.propertyRowHeight })
        if ("rowIndex" in item)
            item.rowIndex = index
    }
    // Chains the text fields: each to the next row's, the last to the first's.
    function chainFields() {
        var linked = []
        for (var i = 0; i < rows.count; ++i) {
            var item = rowItem(i)
            if (!item || !item.propLineEditItem)
                continue
            var entry = item.propertyModel
            if (entry && entry.params === "readonly")
                continue
            linked.push(item)
        }
        for (var j = 0; j < linked.length; ++j)
            linked[j].propNextLineEdit = linked[(j + 1) % linked.length].propLineEditItem
    }
    // The new values of the rows that have one, in row order.
    function getValues() {
        var values = []
        for (var i = 0; i < rows.count; ++i) {
            var item = rowItem(i)
            if (item && item.propertyNewValue !== undefined)
                values.push(item.propertyNewValue)
        }
        return values
    }
    function setPropertyValue(key, value) {
        for (var i = 0; i < rows.count; ++i) {
            var item = rowItem(i)
            if (item && item.propertyKey === key) {
                if ("propertyValue" in item)
                    item.propertyValue = value
                else if ("value" in item)
                    item.value = value
                return
            }
        }
    }
    function updateViewData(index, data) {
        bindRow(rowItem(index), data, index)
    }

    implicitWidth: 600
    implicitHeight: header.height + column.height
    onModelChanged: flick.contentY = 0

    Component {
        id: defaultHeader
        TextCustom {
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            text: parent ? parent.headerText : ""
            color: browser.propertyBrowserSkin.header.fontColor
            font.pixelSize: browser.propertyBrowserSkin.header.fontSize
            font.family: Skin.header.defaultFontName
        }
    }

    Rectangle {
        id: header
        objectName: "header"
        width: parent.width
        height: visible ? browser.propertyBrowserSkin.header.height : 0
        visible: browser.headerModel !== undefined && browser.headerModel !== null && browser.headerModel.length > 0
        color: browser.propertyBrowserSkin.header.color
        Row {
            x: browser.headerPadding
            height: parent.height
            Repeater {
                model: header.visible ? browser.headerModel : []
                delegate: Loader {
                    readonly property string headerText: modelData
                    readonly property int column: index
                    width: index === 0 ? browser.propertyColumnWidth - browser.headerPadding
                                       : (header.width - browser.propertyColumnWidth) / Math.max(1, browser.headerModel.length - 1)
                    height: header.height
                    sourceComponent: browser.headerDelegate
                }
            }
        }
    }

    Flickable {
        id: flick
        objectName: "rows"
        anchors { top: header.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentHeight: column.height
        clip: true
        visible: browser.contentVisible
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: flick.width
            spacing: browser.rowSpacing
            Repeater {
                id: rows
                model: browser.model
                // The row item keeps the height it gives itself: a Loader
                // with a height of its own would size the item, and a row
                // loaded while hidden (in a hidden screen, or hidden at
                // first) would keep height 0 once shown. A hidden row gives
                // this holder height 0, which takes it out of the column.
                delegate: Item {
                    id: holder
                    readonly property var entry: modelData
                    readonly property alias item: loader.item
                    width: column.width
                    height: item && item.visible ? item.height : 0
                    Loader {
                        id: loader
                        width: parent.width
                        sourceComponent: browser.delegate
                        onLoaded: {
                            browser.bindRow(item, holder.entry, index)
                            Qt.callLater(browser.chainFields)
                        }
                    }
                }
                onCountChanged: Qt.callLater(browser.chainFields)
            }
            Loader {
                width: column.width
                sourceComponent: browser.extraContentSourceComponent
                active: browser.extraContentSourceComponent !== null
            }
        }
    }

    ScrollBar {
        flickable: flick
        anchors.top: flick.top
        anchors.bottom: flick.bottom
        anchors.right: parent.right
    }
}
