import QtQuick 2.4
import QelSkin 1.0

// A round badge showing a count.
Rectangle {
    id: counter

    property int eventCount: 0
    readonly property var skin: Skin.drawer.idleScreen.floatingRect.alarmCountIndicator

    width: Math.max(height, countText.implicitWidth + height / 2)
    radius: height / 2
    color: skin.color
    border.width: skin.borderWidth
    border.color: skin.borderColor

    Text {
        id: countText
        textFormat: Text.PlainText
        anchors.centerIn: parent
        text: counter.eventCount
        color: counter.skin.fontColor
        font.pixelSize: Math.max(1, counter.height - counter.skin.borderWidth - 2)
        font.family: Skin.body.text.fontName
    }
}
