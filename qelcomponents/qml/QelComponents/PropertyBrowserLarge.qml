import QtQuick 2.4
import QelSkin 1.0

// A property browser for long lists: the rows are a list view, created
// while visible. The rows are not chained for "Next Field".
Item {
    id: browser

    property var propertyBrowserSkin: Skin.body.propertyBrowser
    property var model: []
    property var headerModel: []
    property real propertyColumnWidth: propertyBrowserSkin.propertyColumnWidth
    property real propertyRowHeight: propertyBrowserSkin.propertyRowHeight
    property real rowSpacing: propertyBrowserSkin.rowSpacing
    property Component delegate: PropertyBrowserItem {}
    property alias interactive: view.interactive
    property real headerPadding: 0
    readonly property alias listView: view

    function rowItem(index) {
        for (var i = 0; i < view.contentItem.children.length; ++i) {
            var holder = view.contentItem.children[i]
            if (holder.rowIndex === index)
                return holder.item
        }
        return null
    }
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
    // Replaces an entry of the model without rebuilding the list; the row
    // shows it once it is created again (or through updateViewData).
    function updateModelData(index, data) {
        if (model && index >= 0 && index < model.length)
            model[index] = data
    }
    function updateViewData(index, data) {
        bindRow(rowItem(index), data, index)
    }
    function getValues() {
        var values = []
        for (var i = 0; i < view.count; ++i) {
            var item = rowItem(i)
            if (item && item.propertyNewValue !== undefined)
                values.push(item.propertyNewValue)
        }
        return values
    }
    function setPropertyValue(key, value) {
        for (var i = 0; i < view.count; ++i) {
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

    implicitWidth: 600
    implicitHeight: 400

    Rectangle {
        id: header
        width: parent.width
        height: visible ? browser.propertyBrowserSkin.header.height : 0
        visible: browser.headerModel !== undefined && browser.headerModel !== null && browser.headerModel.length > 0
        color: browser.propertyBrowserSkin.header.color
        Row {
            x: browser.headerPadding
            height: parent.height
            Repeater {
                model: header.visible ? browser.headerModel : []
                delegate: TextCustom {
                    width: index === 0 ? browser.propertyColumnWidth - browser.headerPadding
                                       : (header.width - browser.propertyColumnWidth) / Math.max(1, browser.headerModel.length - 1)
                    height: header.height
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    text: modelData
                    color: browser.propertyBrowserSkin.header.fontColor
                    font.pixelSize: browser.propertyBrowserSkin.header.fontSize
                    font.family: Skin.header.defaultFontName
                }
            }
        }
    }

    ListView {
        id: view
        objectName: "rows"
        anchors { top: header.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        clip: true
        spacing: browser.rowSpacing
        boundsBehavior: Flickable.StopAtBounds
        model: browser.model
        onMovementEnded: gc()
        // As in PropertyBrowser: the row item keeps its own height, and a
        // hidden row gives its holder height 0.
        delegate: Item {
            id: holder
            readonly property int rowIndex: index
            readonly property var entry: modelData
            readonly property alias item: loader.item
            width: view.width
            height: item && item.visible ? item.height : 0
            Loader {
                id: loader
                width: parent.width
                sourceComponent: browser.delegate
                onLoaded: browser.bindRow(item, holder.entry, holder.rowIndex)
            }
        }
    }

    ScrollBar {
        flickable: view
        anchors.top: view.top
        anchors.bottom: view.bottom
        anchors.right: parent.right
    }
}
