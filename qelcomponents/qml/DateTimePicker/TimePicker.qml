import QtQuick 2.4
import QelComponents 1.0

// A clock dial: the inner ring drags the hours (two turns for 24 hours), the
// outer ring the minutes.
Item {
    id: picker

    property TimePickerStyle platformStyle: TimePickerStyle {}
    property int hours: 0
    property int minutes: 0
    property int minuteGradDelta: 6
    property int hourGradDelta: 30

    onHoursChanged: if (hours >= 24) hours = hours % 24
    onMinutesChanged: if (minutes >= 60) minutes = minutes % 60

    function pad(value) {
        return value < 10 ? "0" + value : "" + value
    }
    // Degrees clockwise from 12 o'clock of the point (x, y).
    function angleAt(x, y) {
        var dx = x - width / 2
        var dy = y - height / 2
        var angle = Math.atan(dy / dx) * 180 / 3.14 + 90
        if (dx < 0)
            angle += 180
        return angle
    }
    function track(fraction, angle) {
        var r = width * fraction
        var rad = (angle - 90) * Math.PI / 180
        return Qt.point(width / 2 + r * Math.cos(rad), height / 2 + r * Math.sin(rad))
    }

    implicitWidth: background.implicitWidth
    implicitHeight: background.implicitHeight

    Image {
        id: background
        anchors.fill: parent
        source: picker.platformStyle.backgroundImage
    }
    Image {
        id: hourHand
        objectName: "hourHand"
        anchors.fill: parent
        source: picker.platformStyle.hourDotImage
        rotation: picker.hours * picker.hourGradDelta
    }
    Image {
        id: minuteHand
        objectName: "minuteHand"
        anchors.fill: parent
        source: picker.platformStyle.minutesDotImage
        rotation: picker.minutes * picker.minuteGradDelta
    }
    TextCustom {
        objectName: "hourText"
        readonly property point at: picker.track(0.16, hourHand.rotation)
        x: at.x - width / 2
        y: at.y - height / 2
        text: picker.pad(picker.hours)
        color: picker.platformStyle.hourTextColor
        font.pixelSize: Math.max(1, picker.width * 0.1)
    }
    TextCustom {
        objectName: "minuteText"
        readonly property point at: picker.track(0.38, minuteHand.rotation)
        x: at.x - width / 2
        y: at.y - height / 2
        text: picker.pad(picker.minutes)
        color: picker.platformStyle.minuteTextColor
        font.pixelSize: Math.max(1, picker.width * 0.1)
    }

    MouseArea {
        id: dial
        anchors.fill: parent
        property string dragging: ""
        property real lastAngle: 0

        onPressed: {
            var dx = mouse.x - width / 2
            var dy = mouse.y - height / 2
            var distance = Math.sqrt(dx * dx + dy * dy)
            if (distance <= picker.width * 0.25)
                dragging = "hours"
            else if (distance <= picker.width * 0.5)
                dragging = "minutes"
            else
                dragging = ""
            lastAngle = picker.angleAt(mouse.x, mouse.y)
        }
        onReleased: dragging = ""
        onPositionChanged: {
            if (dragging === "")
                return
            var step = dragging === "hours" ? picker.hourGradDelta : picker.minuteGradDelta
            var turn = dragging === "hours" ? 720 : 360
            var angle = picker.angleAt(mouse.x, mouse.y)
            if (isNaN(angle))
                return
            var change = angle - lastAngle
            if (change > 180)
                change -= 360
            else if (change < -180)
                change += 360
            var steps = change < 0 ? Math.ceil(change / step) : Math.floor(change / step)
            if (steps === 0)
                return
            lastAngle += steps * step
            var value = dragging === "hours" ? picker.hours : picker.minutes
            var position = ((value + steps) * step) % turn
            if (position < 0)
                position += turn
            if (dragging === "hours")
                picker.hours = Math.round(position / step)
            else
                picker.minutes = Math.round(position / step)
        }
    }
}
