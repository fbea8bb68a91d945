import QtQuick 2.4
import QelSkin 1.0

// A thin line between two visible neighbours of the header.
Item {
    width: visible ? Skin.header.separator.width + 2 * Skin.header.separator.margin : 0
    height: parent ? parent.height : 0

    Rectangle {
        anchors.centerIn: parent
        width: Skin.header.separator.width
        height: parent.height * 0.6
        color: Skin.header.separator.color
    }
}
