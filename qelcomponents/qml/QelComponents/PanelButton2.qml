import QtQuick 2.4
import QelSkin 1.0

// A text button drawn over a background image.
Rectangle {
    id: button

    property var skin: Skin.body.panelButton2
    property url icon: ""
    property Component leftComponent: null
    property string text
    property int fontSize: skin.fontSize
    property color textColor: skin.fontColor
    property color selectedColor: skin.selectedFontColor
    property color backgroundColor: "transparent"
    property bool useDisabledColor: false
    property url bgImage: Skin.imagePath(skin.bgImage)
    property url bgImageSelected: Skin.imagePath(skin.bgImageSelected)
    // True while the button shows its selected look.
    property bool showSelected: mouse.pressed
    readonly property alias pressed: mouse.pressed

    signal clicked()

    implicitWidth: Math.max(skin.width, content.implicitWidth + 2 * skin.padding)
    implicitHeight: skin.height
    color: backgroundColor
    opacity: !enabled && !useDisabledColor ? skin.disabledButtonOpacity : 1

    BorderImage {
        anchors.fill: parent
        border { left: button.skin.bgBorder; right: button.skin.bgBorder; top: button.skin.bgBorder; bottom: button.skin.bgBorder }
        source: button.showSelected ? button.bgImageSelected : button.bgImage
    }

    Row {
        id: content
        anchors.centerIn: parent
        spacing: button.skin.padding / 2
        scale: mouse.pressed ? Skin.body.baseButton.pressedImageScale : 1
        Behavior on scale { NumberAnimation { duration: Skin.body.baseButton.pressedAnimationDuration } }

        Loader {
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: button.leftComponent
            active: button.leftComponent !== null
        }
        Image {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.icon.toString() !== ""
            width: visible ? button.skin.iconSize : 0
            height: button.skin.iconSize
            fillMode: Image.PreserveAspectFit
            source: button.icon
        }
        TextCustom {
            objectName: "label"
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            color: !button.enabled && button.useDisabledColor ? button.skin.disabledFontColor
                 : button.showSelected ? button.selectedColor : button.textColor
            font.pixelSize: button.fontSize
            font.weight: button.skin.fontWeight
            font.family: Skin.header.defaultFontName
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
