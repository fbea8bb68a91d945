import QtQuick 2.4
import QelSkin 1.0

// The plain row of a property browser: the key and the value, both elided.
Item {
    id: item

    property var skin: Skin.body.propertyBrowser.item
    property string propertyKey
    property var propertyValue
    property real propertyColumnWidth: Skin.body.propertyBrowser.propertyColumnWidth
    property real propertyRowHeight: Skin.body.propertyBrowser.propertyRowHeight
    property var propertyModel
    property int rowIndex: -1

    implicitWidth: 600
    height: propertyRowHeight

    TextCustom {
        objectName: "key"
        width: item.propertyColumnWidth - item.skin.padding
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        text: item.propertyKey
        color: item.skin.fontColor
        font.pixelSize: item.skin.fontSize
        font.family: item.skin.fontName
    }
    TextCustom {
        objectName: "value"
        x: item.propertyColumnWidth
        width: Math.max(0, item.width - x)
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        text: item.propertyValue === undefined || item.propertyValue === null ? "" : String(item.propertyValue)
        color: item.skin.valueFontColor
        font.pixelSize: item.skin.fontSize
        font.family: item.skin.fontName
    }
}
