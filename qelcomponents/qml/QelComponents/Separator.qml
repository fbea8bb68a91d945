import QtQuick 2.4

Rectangle {
    property int thickness: 1
    property bool isVertical: true

    width: isVertical ? thickness : (parent ? parent.width : 0)
    height: isVertical ? (parent ? parent.height : 0) : thickness
}
