import QtQuick 2.4
import QelSkin 1.0

// A handle turned around the centre of a round gauge to set a value. The item
// covers the gauge; the handle sits on its left edge (right edge when
// isLeftDirection is false) and turns between maxAngle and minAngle.
Item {
    id: handle

    property var skin: Skin.body.aveRoomTemp
    property bool isLeftDirection: true
    property real value: 0
    property real step: 1
    property real minimum: 0
    property real maximum: 100
    property bool isSelected: false
    property url selectedBackground: Skin.imagePath(skin.handleSelectedBackground)
    property url notSelectedBackground: Skin.imagePath(skin.handleBackground)
    property string formatText: "%1"

    readonly property real maxAngle: 90 - skin.angleOffset
    readonly property real minAngle: -90 + skin.angleOffset
    readonly property real angle: maximum > minimum
                                  ? maxAngle - (maxAngle - minAngle) * (value - minimum) / (maximum - minimum)
                                  : 0
    property bool _busy: false

    function setRange(min, max) {
        if (_busy)
            return
        _busy = true
        minimum = min
        maximum = Math.max(min, max)
        value = Math.min(Math.max(value, minimum), maximum)
        _busy = false
    }
    function setValue(val) {
        if (_busy)
            return
        _busy = true
        value = Math.min(Math.max(val, minimum), maximum)
        _busy = false
    }
    function reset() {
        setValue(minimum)
    }
    // The value a touch at (x, y) stands for, or the current value when the
    // touch lies outside the handle's arc.
    function valueAt(x, y) {
        var dx = x - width / 2
        var dy = y - height / 2
        var a = Math.atan2(-dy, -dx) * 180 / Math.PI
        if (a < -90)
            a += 360
        if (!isLeftDirection)
            a -= 180
        if (a < minAngle || a > maxAngle || maxAngle === minAngle)
            return value
        return minimum + (maxAngle - a) / (maxAngle - minAngle) * (maximum - minimum)
    }
    function select() {
        showTimer.stop()
        if (!isSelected) {
            isSelected = true
            plus.show()
            minus.show()
        }
        hideTimer.restart()
    }

    implicitWidth: 2 * skin.gaugeRadius
    implicitHeight: 2 * skin.gaugeRadius

    MouseArea {
        id: touch
        anchors.fill: parent
        // Only the ring the handle moves on, not the gauge's middle.
        propagateComposedEvents: true
        onPressed: {
            var dx = mouse.x - width / 2
            var dy = mouse.y - height / 2
            if (Math.sqrt(dx * dx + dy * dy) < handle.width / 2 - handle.skin.handleWidth) {
                mouse.accepted = false
                return
            }
            showTimer.restart()
            if (handle.isSelected)
                hideTimer.restart()
        }
        onPositionChanged: {
            if (!handle.isSelected)
                handle.select()
            hideTimer.restart()
            handle.setValue(handle.valueAt(mouse.x, mouse.y))
        }
        onReleased: showTimer.stop()
    }

    Item {
        id: arm
        objectName: "arm"
        anchors.fill: parent
        rotation: handle.angle + (handle.isLeftDirection ? 0 : 180)

        Image {
            id: knob
            x: 0
            anchors.verticalCenter: parent.verticalCenter
            width: handle.skin.handleWidth
            height: handle.skin.handleHeight
            source: handle.isSelected ? handle.selectedBackground : handle.notSelectedBackground

            TextCustom {
                objectName: "valueText"
                anchors.centerIn: parent
                visible: !handle.isSelected
                rotation: 90 * (handle.isLeftDirection ? 1 : -1)
                text: handle.formatText.arg(handle.value.toFixed(handle.skin.precision))
                color: handle.skin.valueFontColor
                font.pixelSize: handle.skin.valueFontSize
                font.family: Skin.header.defaultFontName
            }
            SetpointHandleButton {
                id: plus
                objectName: "plus"
                anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.verticalCenter; bottomMargin: 2 }
                source: Skin.imagePath(handle.skin.plusIcon)
                onClicked: {
                    handle.setValue(handle.value + handle.step)
                    hideTimer.restart()
                }
            }
            SetpointHandleButton {
                id: minus
                objectName: "minus"
                anchors { horizontalCenter: parent.horizontalCenter; top: parent.verticalCenter; topMargin: 2 }
                source: Skin.imagePath(handle.skin.minusIcon)
                onClicked: {
                    handle.setValue(handle.value - handle.step)
                    hideTimer.restart()
                }
            }
        }
    }

    Timer {
        id: showTimer
        interval: handle.skin.showInterval
        onTriggered: handle.select()
    }
    Timer {
        id: hideTimer
        interval: handle.skin.hideInterval
        onTriggered: {
            plus.hide()
            minus.hide()
            handle.isSelected = false
        }
    }

}
