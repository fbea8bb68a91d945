import QtQuick 2.4
import QelSkin 1.0

// A colour square followed by a label.
Item {
    id: label

    property color color
    property alias text: labelText.text
    property alias font: labelText.font
    property real rectWidth: labelText.height - 2
    property real rectHeight: labelText.height - 2

    width: rectWidth + labelText.width + 15
    height: Math.max(rectHeight, labelText.height) + 10

    Rectangle {
        objectName: "square"
        x: 5
        anchors.verticalCenter: parent.verticalCenter
        width: label.rectWidth
        height: label.rectHeight
        color: label.color
    }
    Text {
        id: labelText
        textFormat: Text.PlainText
        x: 5 + label.rectWidth + 5
        anchors.verticalCenter: parent.verticalCenter
        color: Skin.body.text.fontColor
        font.pixelSize: Skin.body.text.fontSize
        font.family: Skin.body.text.fontName
    }
}
