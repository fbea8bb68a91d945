import QtQuick 2.4
import QelSkin 1.0

Canvas {
    id: spinner

    property var skin: Skin.body.progressSpinner
    property real radius: skin.radius
    property real ringWidth: skin.ringWidth
    property color bgColorTop: skin.bgColorTop
    property color bgColorBottom: skin.bgColorBottom

    width: 2 * radius
    height: 2 * radius

    onRadiusChanged: requestPaint()
    onRingWidthChanged: requestPaint()
    onBgColorTopChanged: requestPaint()
    onBgColorBottomChanged: requestPaint()

    onPaint: {
        var ctx = getContext("2d")
        ctx.reset()
        var gradient = ctx.createLinearGradient(0, 0, width, height)
        gradient.addColorStop(0, bgColorTop)
        gradient.addColorStop(1, bgColorBottom)
        ctx.fillStyle = gradient
        ctx.fillRule = Qt.OddEvenFill
        ctx.beginPath()
        ctx.arc(radius, radius, radius, 0, 2 * Math.PI, false)
        ctx.arc(radius, radius, Math.max(0, radius - ringWidth), 0, 2 * Math.PI, true)
        ctx.closePath()
        ctx.fill()
    }

    RotationAnimation on rotation {
        from: 0
        to: 360
        duration: 1500
        direction: RotationAnimation.Clockwise
        loops: Animation.Infinite
        running: spinner.visible
    }
}
