import QtQuick 2.4
import QelSkin 1.0

// An image button. While pressed it shows pressedImage, or scales the image.
// Held down it repeats clicks (autoRepeat), or emits longPress.
Rectangle {
    id: button

    property url image
    property url pressedImage: ""
    property bool autoRepeat: false
    property int autoRepeatInterval: 50
    property bool longPressEnabled: false
    property bool checkable: false
    property bool checked: false
    property size imageSize: Qt.size(img.implicitWidth, img.implicitHeight)
    property alias imageAnchors: img.anchors
    property real imageScale: 1
    readonly property alias pressed: mouse.pressed

    signal clicked()
    signal longPress()

    function click() {
        if (checkable)
            checked = !checked
        clicked()
    }

    implicitWidth: imageSize.width
    implicitHeight: imageSize.height
    color: "transparent"

    Image {
        id: img
        anchors.centerIn: parent
        width: button.imageSize.width
        height: button.imageSize.height
        source: mouse.pressed && button.pressedImage.toString() !== "" ? button.pressedImage : button.image
        scale: mouse.pressed && button.pressedImage.toString() === ""
               ? button.imageScale * Skin.body.baseButton.pressedImageScale : button.imageScale
        Behavior on scale { NumberAnimation { duration: Skin.body.baseButton.pressedAnimationDuration } }
    }

    Timer {
        id: repeater
        property int count: 0
        interval: button.autoRepeatInterval
        repeat: true
        onTriggered: {
            ++count
            button.click()
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        enabled: button.enabled
        onPressed: {
            if (button.autoRepeat) {
                repeater.count = 0
                repeater.start()
            }
        }
        onReleased: {
            if (!button.autoRepeat)
                return
            repeater.stop()
            if (repeater.count === 0 && containsMouse)
                button.click()
        }
        onCanceled: repeater.stop()
        onClicked: if (!button.autoRepeat) button.click()
        onPressAndHold: {
            if (button.autoRepeat)
                return
            if (button.longPressEnabled)
                button.longPress()
            else
                button.click()
        }
    }
}
