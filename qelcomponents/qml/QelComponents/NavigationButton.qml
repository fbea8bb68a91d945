import QtQuick 2.4
import QelSkin 1.0

// An icon-and-text button for back and forward navigation.
Rectangle {
    id: button

    property var skin: Skin.body.panelButton
    property url icon: Skin.imagePath(skin.navigationIcon)
    property bool iconFlipped: false
    property string text
    readonly property alias pressed: mouse.pressed

    signal clicked()

    implicitWidth: content.implicitWidth + 2 * skin.padding
    implicitHeight: skin.height
    radius: skin.radius
    color: mouse.pressed ? skin.selectedColor : skin.color
    opacity: enabled ? 1 : skin.disabledButtonOpacity

    Row {
        id: content
        anchors.centerIn: parent
        spacing: button.skin.padding / 2
        layoutDirection: button.iconFlipped ? Qt.RightToLeft : Qt.LeftToRight
        Image {
            anchors.verticalCenter: parent.verticalCenter
            width: button.skin.iconSize
            height: button.skin.iconSize
            fillMode: Image.PreserveAspectFit
            mirror: button.iconFlipped
            source: button.icon
        }
        TextCustom {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            color: mouse.pressed ? button.skin.selectedFontColor : button.skin.fontColor
            font.pixelSize: button.skin.fontSize
            font.weight: button.skin.fontWeight
            font.family: button.skin.fontName
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
