import QtQuick 2.4
import QelSkin 1.0

// A scroll bar for any Flickable. Transient bars show while the view moves
// and for a while after; a non-transient bar shows whenever there is
// something to scroll and tells the view how much room it takes.
Item {
    id: bar

    property var skin: Skin.body.scrollBar
    property Flickable flickable: null
    property int orientation: Qt.Vertical
    property bool transientMode: true
    property real handleSize: skin.width
    readonly property bool vertical: orientation === Qt.Vertical
    readonly property real extra: !flickable ? 0 : vertical ? flickable.contentHeight - flickable.height
                                                            : flickable.contentWidth - flickable.width
    readonly property bool shown: transientMode || extra > 0
    readonly property real reservedSpace: !transientMode && shown ? (vertical ? width : height) + 2 * skin.padding : 0
    readonly property bool active: !transientMode || showTimer.running
    readonly property real grooveMargin: active ? skin.borderWidth + 6 : 0
    readonly property real grooveLength: (vertical ? height : width) - 2 * grooveMargin
    readonly property real visibleFraction: !flickable ? 1 : vertical ? flickable.visibleArea.heightRatio
                                                                      : flickable.visibleArea.widthRatio
    readonly property real handleLength: Math.min(grooveLength, Math.max(20, visibleFraction * grooveLength))
    readonly property bool dragging: handleMouse.drag.active || handleMouse.pressed

    // Moves the content so that the handle starts at pos along the groove.
    function scrollToHandle(pos) {
        if (!flickable || extra <= 0)
            return
        var room = grooveLength - handleLength
        var fraction = room > 0 ? Math.max(0, Math.min(1, pos / room)) : 0
        if (vertical)
            flickable.contentY = flickable.originY + fraction * extra
        else
            flickable.contentX = flickable.originX + fraction * extra
    }

    implicitWidth: vertical ? handleSize : (flickable ? flickable.width : 0)
    implicitHeight: vertical ? (flickable ? flickable.height : 0) : handleSize
    visible: shown
    opacity: !transientMode || (flickable && flickable.moving && extra > 0) || showTimer.running || dragging ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 200 } }

    Timer {
        id: showTimer
        interval: 3000
    }
    Connections {
        target: bar.flickable
        function onMovingChanged() {
            showTimer.restart()
        }
    }

    Rectangle {
        id: groove
        objectName: "groove"
        anchors.fill: parent
        // The margin runs along the bar's length.
        anchors.topMargin: bar.vertical ? bar.grooveMargin : 0
        anchors.bottomMargin: bar.vertical ? bar.grooveMargin : 0
        anchors.leftMargin: bar.vertical ? 0 : bar.grooveMargin
        anchors.rightMargin: bar.vertical ? 0 : bar.grooveMargin
        radius: bar.skin.radius
        color: bar.skin.backgroundColor
        border.width: bar.active ? bar.skin.borderWidth : 0
        border.color: bar.skin.borderColor

        MouseArea {
            anchors.fill: parent
            enabled: bar.active
            onPressed: {
                showTimer.restart()
                var pos = (bar.vertical ? mouse.y : mouse.x)
                var fraction = bar.grooveLength > 0 ? pos / bar.grooveLength : 0
                if (!bar.flickable || bar.extra <= 0)
                    return
                if (bar.vertical)
                    bar.flickable.contentY = bar.flickable.originY + fraction * bar.extra
                else
                    bar.flickable.contentX = bar.flickable.originX + fraction * bar.extra
            }
        }

        Rectangle {
            id: handle
            objectName: "handle"
            readonly property real position: !bar.flickable ? 0
                : Math.max(0, Math.min(bar.grooveLength - bar.handleLength,
                                       (bar.vertical ? bar.flickable.visibleArea.yPosition
                                                     : bar.flickable.visibleArea.xPosition) * bar.grooveLength))
            width: bar.vertical ? parent.width : bar.handleLength
            height: bar.vertical ? bar.handleLength : parent.height
            radius: bar.skin.radius
            color: bar.skin.color

            MouseArea {
                id: handleMouse
                anchors.fill: parent
                drag.target: handle
                drag.axis: bar.vertical ? Drag.YAxis : Drag.XAxis
                drag.minimumX: 0
                drag.minimumY: 0
                drag.maximumX: bar.vertical ? 0 : bar.grooveLength - bar.handleLength
                drag.maximumY: bar.vertical ? bar.grooveLength - bar.handleLength : 0
                onPressed: showTimer.restart()
                onReleased: {
                    showTimer.restart()
                    handle.follow()
                }
            }
            // The handle follows the content except while it is dragged.
            function follow() {
                if (handleMouse.drag.active)
                    return
                x = bar.vertical ? 0 : position
                y = bar.vertical ? position : 0
            }
            onPositionChanged: follow()
            Component.onCompleted: follow()
            onXChanged: if (!bar.vertical && handleMouse.drag.active) bar.scrollToHandle(x)
            onYChanged: if (bar.vertical && handleMouse.drag.active) bar.scrollToHandle(y)
        }
    }
}
