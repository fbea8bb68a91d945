import QtQuick 2.4
import QelSkin 1.0

// An image followed by a label.
Item {
    id: label

    property var skin: Skin.body.text
    property alias source: icon.source
    property alias text: labelText.text
    property alias font: labelText.font

    width: icon.width + labelText.width + 12
    height: Math.max(icon.height, labelText.height) + 10

    Image {
        id: icon
        objectName: "icon"
        x: 5
        anchors.verticalCenter: parent.verticalCenter
    }
    Text {
        id: labelText
        textFormat: Text.PlainText
        x: icon.x + icon.width + 2
        anchors.verticalCenter: parent.verticalCenter
        color: label.skin.fontColor
        font.pixelSize: label.skin.fontSize
        font.family: Skin.body.text.fontName
    }
}
