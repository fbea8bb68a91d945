import QtQuick 2.4
import QelSkin 1.0

// A two-sided switch; checked selects the right side. With a skin handle a
// sliding handle carries the current side, otherwise the halves are segments.
Rectangle {
    id: toggle

    property var skin: Skin.body.toggleSwitch
    property bool checked: false
    property bool textMode: false
    property url leftButtonImage: ""
    property url rightButtonImage: ""
    property string leftButtonText
    property string rightButtonText
    property color fontColor: skin.button.fontColor !== undefined ? skin.button.fontColor : "black"
    property bool readOnly: false
    readonly property bool hasHandle: skin.handle !== undefined
    readonly property real padding: skin.button.padding
    readonly property real leftWidth: Math.max(skin.button.width, leftText.implicitWidth + 2 * padding)
    readonly property real rightWidth: Math.max(skin.button.width, rightText.implicitWidth + 2 * padding)
    property real handleWidth: hasHandle
                               ? Math.max(skin.handle.width, (checked ? rightText : leftText).implicitWidth + 2 * padding)
                               : 0
    property bool _animate: false

    function init(isChecked) {
        _animate = false
        checked = isChecked
        _animate = true
    }

    implicitWidth: leftWidth + rightWidth + 2 * padding
    implicitHeight: skin.height
    enabled: !readOnly
    radius: skin.radius
    color: readOnly ? skin.readOnlyColor : skin.color
    border.width: skin.borderWidth
    border.color: skin.borderColor
    Component.onCompleted: _animate = true

    Rectangle {
        id: handleItem
        objectName: "handle"
        visible: toggle.hasHandle
        y: toggle.border.width
        height: parent.height - 2 * toggle.border.width
        width: toggle.handleWidth
        // Centred on the chosen half, also when the switch is wider than its halves.
        x: toggle.checked ? toggle.padding + toggle.leftWidth + (toggle.rightWidth - width) / 2
                          : toggle.padding + (toggle.leftWidth - width) / 2
        radius: toggle.hasHandle ? toggle.skin.handle.radius : 0
        color: toggle.hasHandle ? toggle.skin.handle.color : "transparent"
        Behavior on x {
            enabled: toggle._animate
            NumberAnimation { duration: 150; easing.type: Easing.OutCubic }
        }
    }

    // Segments without a handle: the selected half takes the selected colour.
    Rectangle {
        visible: !toggle.hasHandle
        x: toggle.checked ? toggle.padding + toggle.leftWidth : toggle.padding
        y: toggle.border.width
        width: toggle.checked ? toggle.rightWidth : toggle.leftWidth
        height: parent.height - 2 * toggle.border.width
        color: toggle.skin.button.selectedColor
    }
    Rectangle {
        objectName: "separator"
        visible: !toggle.hasHandle
        x: toggle.padding + toggle.leftWidth - width / 2
        y: toggle.border.width
        width: toggle.skin.separatorWidth
        height: parent.height - 2 * toggle.border.width
        color: toggle.skin.separatorColor
    }

    Item {
        id: leftHalf
        objectName: "leftHalf"
        x: toggle.padding
        width: toggle.leftWidth
        height: parent.height
        visible: !toggle.readOnly || !toggle.checked
        Item {
            anchors.fill: parent
            scale: leftMouse.pressed ? 0.9 : 1
            Image {
                anchors.centerIn: parent
                visible: !toggle.textMode
                source: toggle.leftButtonImage
            }
            TextCustom {
                id: leftText
                anchors.centerIn: parent
                visible: toggle.textMode
                text: toggle.textMode ? toggle.leftButtonText : ""
                color: toggle.fontColor
                font.pixelSize: toggle.skin.button.fontSize
                font.family: Skin.header.defaultFontName
            }
        }
        MouseArea {
            id: leftMouse
            anchors.fill: parent
            onClicked: toggle.checked = false
        }
    }
    Item {
        id: rightHalf
        objectName: "rightHalf"
        x: toggle.padding + toggle.leftWidth
        width: toggle.rightWidth
        height: parent.height
        visible: !toggle.readOnly || toggle.checked
        Item {
            anchors.fill: parent
            scale: rightMouse.pressed ? 0.9 : 1
            Image {
                anchors.centerIn: parent
                visible: !toggle.textMode
                source: toggle.rightButtonImage
            }
            TextCustom {
                id: rightText
                anchors.centerIn: parent
                visible: toggle.textMode
                text: toggle.textMode ? toggle.rightButtonText : ""
                color: toggle.fontColor
                font.pixelSize: toggle.skin.button.fontSize
                font.family: Skin.header.defaultFontName
            }
        }
        MouseArea {
            id: rightMouse
            anchors.fill: parent
            onClicked: toggle.checked = true
        }
    }
}
