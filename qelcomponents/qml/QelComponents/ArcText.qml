import QtQuick 2.4

// Draws text letter by letter along a circle around the item's centre.
Canvas {
    id: arc

    property string text
    property color textColor: "white"
    property int fontSize: 12
    property string fontFamily
    property real radius: 50
    property real letterAngle: 5 // degrees per letter
    property bool startFromEnd: false

    onTextChanged: requestPaint()
    onTextColorChanged: requestPaint()
    onFontSizeChanged: requestPaint()
    onRadiusChanged: requestPaint()

    onPaint: {
        var ctx = getContext("2d")
        ctx.reset()
        ctx.font = "%1px \"%2\"".arg(fontSize).arg(fontFamily)
        ctx.fillStyle = textColor
        ctx.textAlign = "center"
        ctx.translate(width / 2, height / 2)
        var step = letterAngle * Math.PI / 180
        if (startFromEnd)
            ctx.rotate(Math.PI - step * text.length)
        for (var i = text.length - 1; i >= 0; --i) {
            ctx.rotate(step)
            ctx.fillText(text.charAt(i), 0, radius)
        }
    }
}
