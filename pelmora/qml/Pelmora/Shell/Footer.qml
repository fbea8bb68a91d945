import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0

// The footer bar with a scroll button at each end.
Rectangle {
    id: footer

    height: Skin.footer.height
    color: Skin.footer.color

    FooterScrollButton {
        objectName: "scrollLeft"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        isLeftDirection: true
    }
    FooterScrollButton {
        objectName: "scrollRight"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        isLeftDirection: false
    }
}
