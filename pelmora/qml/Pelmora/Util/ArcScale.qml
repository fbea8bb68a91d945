import QtQuick 2.4
import QelSkin 1.0

// A half-circle gauge: a track with a filled part and evenly spread marks.
// The upper half fills clockwise from the left, the lower half counter-
// clockwise from the left; the lower half lists its labels in reverse.
Item {
    id: arc

    property color fillColor: "green"
    property real progress: 0
    property bool isTopItem: true
    property real radius: 100
    property int numMarks: 5
    property var markLabels: []
    readonly property var skin: Skin.drawer.systemStatusControl.arcScale
    property real scaleWidth: skin.scaleWidth
    property real startAngle: skin.startAngle
    readonly property real drawnProgress: Math.max(0, Math.min(1, progress))
    readonly property real labelOffset: Skin.body.text.fontName.indexOf("Calibre ") >= 0 ? 4 : 2

    // Angle of mark i in degrees, counter-clockwise from the right,
    // going through the top for the upper half.
    function markAngle(i) {
        var step = numMarks > 1 ? (180 - 2 * startAngle) / (numMarks - 1) : 0
        var a = 180 - (startAngle + i * step)
        return isTopItem ? a : a + 180
    }
    function markLabel(i) {
        var labels = markLabels || []
        var at = isTopItem ? i : numMarks - 1 - i
        return at < labels.length ? labels[at] : ""
    }

    width: 2 * radius
    height: 2 * radius

    onProgressChanged: canvas.requestPaint()
    onFillColorChanged: canvas.requestPaint()
    onRadiusChanged: canvas.requestPaint()
    onIsTopItemChanged: canvas.requestPaint()

    Canvas {
        id: canvas
        objectName: "canvas"
        anchors.fill: parent
        onPaint: {
            var ctx = getContext("2d")
            ctx.reset()
            var r = arc.radius - arc.scaleWidth / 2
            var span = Math.PI - 2 * arc.startAngle * Math.PI / 180
            var start = Math.PI + arc.startAngle * Math.PI / 180
            if (!arc.isTopItem)
                start = Math.PI - arc.startAngle * Math.PI / 180
            ctx.lineWidth = arc.scaleWidth
            ctx.lineCap = "butt"
            ctx.strokeStyle = arc.skin.trackColor
            ctx.beginPath()
            if (arc.isTopItem)
                ctx.arc(arc.radius, arc.radius, r, start, start + span, false)
            else
                ctx.arc(arc.radius, arc.radius, r, start, start - span, true)
            ctx.stroke()
            if (arc.drawnProgress > 0) {
                ctx.strokeStyle = arc.fillColor
                ctx.beginPath()
                if (arc.isTopItem)
                    ctx.arc(arc.radius, arc.radius, r, start, start + span * arc.drawnProgress, false)
                else
                    ctx.arc(arc.radius, arc.radius, r, start, start - span * arc.drawnProgress, true)
                ctx.stroke()
            }
        }
    }

    Repeater {
        model: arc.numMarks
        delegate: Item {
            readonly property real angle: arc.markAngle(index) * Math.PI / 180
            readonly property real cosA: Math.cos(angle)
            readonly property real sinA: -Math.sin(angle)

            Rectangle {
                objectName: "mark" + index
                width: 2
                height: arc.scaleWidth
                color: arc.skin.markColor
                x: arc.radius + (arc.radius - arc.scaleWidth / 2) * parent.cosA - width / 2
                y: arc.radius + (arc.radius - arc.scaleWidth / 2) * parent.sinA - height / 2
                rotation: 90 - arc.markAngle(index)
            }
            Text {
                objectName: "label" + index
                textFormat: Text.PlainText
                readonly property real distance: arc.radius + arc.labelOffset + Math.max(width, height) / 2
                x: arc.radius + distance * parent.cosA - width / 2
                y: arc.radius + distance * parent.sinA - height / 2
                text: arc.markLabel(index)
                color: arc.skin.fontColor
                font.pixelSize: arc.skin.fontSize
                font.family: Skin.body.text.fontName
            }
        }
    }
}
