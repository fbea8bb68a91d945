import QtQuick 2.4
import QelSkin 1.0

// A round icon button with a title below it (or inside it, when the skin says
// so) and an optional sub-text.
Item {
    id: button

    property var skin: Skin.body.parameterButton
    property string icon
    property url borderImage: Skin.imagePath(skin.icon)
    property string text
    property string subText
    readonly property point imageCenter: Qt.point(frame.x + frame.width / 2, frame.y + frame.height / 2)
    readonly property url iconSource: icon !== "" ? Skin.imageSource + icon : ""
    readonly property alias pressed: mouse.pressed

    signal clicked()
    signal longPress()

    implicitWidth: skin.size
    implicitHeight: skin.size + (skin.labelInsideButton ? 0 : label.height + skin.spacing)

    Canvas {
        id: iconArea
        objectName: "iconArea"
        // The icon is cut to a circle 4 px inside the frame.
        anchors.fill: frame
        anchors.margins: 4
        property url loaded: ""
        function reload() {
            if (loaded.toString() !== "")
                unloadImage(loaded)
            loaded = button.iconSource
            if (loaded.toString() !== "")
                loadImage(loaded)
            requestPaint()
        }
        onImageLoaded: requestPaint()
        onPaint: {
            var ctx = getContext("2d")
            ctx.reset()
            if (loaded.toString() === "" || !isImageLoaded(loaded))
                return
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, Math.min(width, height) / 2, 0, 2 * Math.PI)
            ctx.clip()
            ctx.drawImage(loaded, 0, 0, width, height)
        }
        Component.onCompleted: reload()
        Connections {
            target: button
            function onIconSourceChanged() { iconArea.reload() }
        }
        Connections {
            target: Skin
            function onChanged() { iconArea.reload() }
        }
    }

    Image {
        id: frame
        anchors.horizontalCenter: parent.horizontalCenter
        width: button.skin.size
        height: button.skin.size
        source: button.borderImage
        scale: mouse.pressed ? Skin.body.baseButton.pressedImageScale : 1
        Behavior on scale { NumberAnimation { duration: Skin.body.baseButton.pressedAnimationDuration } }
    }

    Column {
        id: label
        width: parent.width
        y: button.skin.labelInsideButton ? frame.y + (frame.height - height) / 2 : frame.height + button.skin.spacing
        TextCustom {
            objectName: "title"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            text: button.text
            color: button.skin.fontColor
            font.pixelSize: button.skin.fontSize
            font.family: Skin.header.defaultFontName
        }
        TextCustom {
            objectName: "subText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            visible: button.skin.showSubText && button.subText !== ""
            text: button.subText
            color: button.skin.subFontColor
            font.pixelSize: button.skin.subFontSize
            font.family: Skin.header.defaultFontName
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: frame
        onClicked: button.clicked()
        onPressAndHold: button.longPress()
    }
}
