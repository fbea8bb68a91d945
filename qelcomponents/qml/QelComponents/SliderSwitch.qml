import QtQuick 2.4
import QelSkin 1.0

// A sliding switch: checked moves the slider right and shows the left text or
// image; a click flips it.
Item {
    id: sw

    property var skin: Skin.body.sliderSwitch
    property bool checked: true
    property bool textMode: false
    property string leftText
    property string rightText
    property url leftImage: ""
    property url rightImage: ""

    implicitWidth: skin.width
    implicitHeight: skin.height

    Rectangle {
        anchors.fill: parent
        radius: sw.skin.radius
        color: sw.skin.color
    }

    Item {
        objectName: "label"
        x: sw.checked ? 0 : parent.width - width
        width: parent.width - slider.width
        height: parent.height
        Behavior on x { NumberAnimation { duration: 250 } }
        TextCustom {
            anchors.centerIn: parent
            visible: sw.textMode
            text: sw.checked ? sw.leftText : sw.rightText
            color: sw.skin.fontColor
            font.pixelSize: sw.skin.fontSize
            font.family: Skin.header.defaultFontName
        }
        Image {
            anchors.centerIn: parent
            visible: !sw.textMode
            source: sw.checked ? sw.leftImage : sw.rightImage
        }
    }

    Rectangle {
        id: slider
        objectName: "slider"
        x: sw.checked ? sw.width - width - sw.skin.padding : sw.skin.padding
        anchors.verticalCenter: parent.verticalCenter
        width: sw.skin.sliderWidth
        height: sw.height - 2 * sw.skin.padding
        radius: sw.skin.radius
        color: sw.skin.sliderColor
        opacity: sw.checked ? 1 : 0.6
        Behavior on x { NumberAnimation { duration: 250 } }
        Behavior on opacity { NumberAnimation { duration: 250 } }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: sw.checked = !sw.checked
    }
}
