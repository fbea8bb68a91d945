import QtQuick 2.4
import QelSkin 1.0

Rectangle {
    id: handle

    property var skin: Skin.footer.handle
    property bool checked: false

    signal toggled(bool checked)

    implicitWidth: skin.width
    implicitHeight: skin.height
    radius: skin.radius
    color: skin.color

    Image {
        anchors.centerIn: parent
        source: Skin.imagePath(handle.checked ? handle.skin.iconChecked : handle.skin.icon)
    }

    MouseArea {
        anchors.fill: parent
        onClicked: {
            handle.checked = !handle.checked
            handle.toggled(handle.checked)
        }
    }
}
