import QtQuick 2.4
import QelSkin 1.0

// The standard text button.
Rectangle {
    id: button

    property var skin: Skin.body.panelButton
    property url icon: ""
    property Component leftComponent: null
    property string text
    property int fontSize: skin.fontSize
    property color textColor: skin.fontColor
    property color selectedColor: skin.selectedColor
    property color backgroundColor: skin.color
    property bool useDisabledColor: false
    readonly property alias pressed: mouse.pressed
    readonly property bool hasActiveBar: skin.activeColor !== undefined
    // The width of the content with its label whole. A button given less
    // elides its label rather than draw it past its edges.
    readonly property real contentWidth: (leftLoader.width > 0 ? leftLoader.width + content.spacing : 0)
                                         + (iconImage.visible ? iconImage.width + content.spacing : 0)
                                         + label.implicitWidth

    signal clicked()

    implicitWidth: Math.max(skin.width, contentWidth + 2 * skin.padding)
    implicitHeight: skin.height
    radius: skin.radius
    border.width: skin.borderWidth
    border.color: skin.borderColor
    color: !enabled && useDisabledColor ? skin.disabledColor : mouse.pressed ? selectedColor : backgroundColor
    opacity: !enabled && !useDisabledColor ? skin.disabledButtonOpacity : 1

    Row {
        id: content
        anchors.centerIn: parent
        spacing: button.skin.padding / 2
        scale: mouse.pressed ? Skin.body.baseButton.pressedImageScale : 1
        Behavior on scale { NumberAnimation { duration: Skin.body.baseButton.pressedAnimationDuration } }

        Loader {
            id: leftLoader
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: button.leftComponent
            active: button.leftComponent !== null
        }
        Image {
            id: iconImage
            anchors.verticalCenter: parent.verticalCenter
            visible: button.icon.toString() !== ""
            width: visible ? button.skin.iconSize : 0
            height: button.skin.iconSize
            fillMode: Image.PreserveAspectFit
            source: button.icon
        }
        TextCustom {
            id: label
            objectName: "label"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, Math.max(0, button.width - 2 * (button.border.width + 2)
                                                       - (button.contentWidth - implicitWidth)))
            elide: Text.ElideRight
            text: button.text
            color: !button.enabled && button.useDisabledColor ? button.skin.disabledFontColor
                 : mouse.pressed ? button.skin.selectedFontColor : button.textColor
            font.pixelSize: button.fontSize
            font.weight: button.skin.fontWeight
            font.family: button.skin.fontName
        }
    }

    Rectangle {
        objectName: "activeBar"
        visible: button.hasActiveBar && button.enabled
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: button.border.width }
        height: parent.height * 0.2
        color: button.hasActiveBar ? button.skin.activeColor : "transparent"
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
