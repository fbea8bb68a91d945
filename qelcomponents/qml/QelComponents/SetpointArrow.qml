import QtQuick 2.4
import QelSkin 1.0

// An arrow beside a round setpoint gauge, with a curved caption.
Item {
    id: arrow

    property var skin: Skin.body.aveRoomTemp
    property bool isLeftDirection: true
    property url background: Skin.imagePath(skin.arrowBackground)
    property url selectedBackground: Skin.imagePath(skin.arrowSelectedBackground)
    property real arrowWidth: skin.arrowWidth
    property real arrowHeight: skin.arrowHeight
    property real backgroundXOffset: skin.arrowXOffset
    property real backgroundYOffset: skin.arrowYOffset
    property string text
    property bool isSelected: false

    implicitWidth: arrowWidth
    implicitHeight: arrowHeight

    Image {
        x: arrow.backgroundXOffset
        y: arrow.backgroundYOffset
        width: arrow.arrowWidth
        height: arrow.arrowHeight
        mirror: !arrow.isLeftDirection
        source: arrow.background
        opacity: arrow.isSelected ? 0 : 1
        Behavior on opacity { NumberAnimation { duration: arrow.skin.fadeDuration } }
    }
    Image {
        x: arrow.backgroundXOffset
        y: arrow.backgroundYOffset
        width: arrow.arrowWidth
        height: arrow.arrowHeight
        mirror: !arrow.isLeftDirection
        source: arrow.selectedBackground
        opacity: arrow.isSelected ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: arrow.skin.fadeDuration } }
    }
    ArcText {
        anchors.fill: parent
        text: arrow.text
        radius: arrow.skin.arcTextRadius
        letterAngle: arrow.skin.arcLetterAngle
        fontSize: arrow.skin.arcFontSize
        fontFamily: Skin.header.defaultFontName
        textColor: arrow.skin.arcTextColor
        startFromEnd: !arrow.isLeftDirection
    }
}
