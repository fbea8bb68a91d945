import QtQuick 2.4
import QelComponents 1.0

// A 40-pixel row: a label on the left, the row's control on the right.
Item {
    id: row

    property string label
    default property alias control: controlHolder.data

    width: parent ? parent.width : 0
    height: visible ? 40 : 0

    BodyText {
        anchors.left: parent.left
        anchors.right: controlHolder.left
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        text: row.label
    }
    Item {
        id: controlHolder
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 100
        height: childrenRect.height
    }
}
