import QtQuick 2.4

// Dims its parent above everything and swallows presses.
Rectangle {
    anchors.fill: parent
    z: 100
    color: "black"
    opacity: 0.5

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onWheel: wheel.accepted = true
    }
}
