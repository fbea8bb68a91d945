import QtQuick 2.4
import QelSkin 1.0

// Dims its parent behind a dialog; a click hides it.
Item {
    id: background

    anchors.fill: parent
    visible: false

    Rectangle {
        anchors.fill: parent
        color: Skin.body.modalDialogBackground.background
        opacity: 0.2
    }
    MouseArea {
        anchors.fill: parent
        onClicked: background.visible = false
    }
}
