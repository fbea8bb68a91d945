import QtQuick 2.4

// Debugging aid: outlines the parent's area. An empty parent gets a red box
// one pixel larger on every side, so that it still shows.
Rectangle {
    readonly property bool parentEmpty: !parent || parent.width <= 0 || parent.height <= 0

    z: -1
    x: parentEmpty ? -1 : 0
    y: parentEmpty ? -1 : 0
    width: (parent ? parent.width : 0) + (parentEmpty ? 2 : 0)
    height: (parent ? parent.height : 0) + (parentEmpty ? 2 : 0)
    color: "#20FFFFFF"
    border.width: 1
    border.color: parentEmpty ? "red" : "yellow"
}
