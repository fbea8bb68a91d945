import QtQuick 2.4

// Takes every press, release, double click, press-and-hold and wheel event
// so that nothing below reacts; reports clicks.
Item {
    id: blocker

    signal clicked()

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onPressed: mouse.accepted = true
        onReleased: mouse.accepted = true
        onDoubleClicked: mouse.accepted = true
        onPressAndHold: mouse.accepted = true
        onWheel: wheel.accepted = true
        onClicked: blocker.clicked()
    }
}
