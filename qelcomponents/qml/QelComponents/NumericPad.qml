import QtQuick 2.4
import QelSkin 1.0

// A PIN and number pad: a display, the digits 1 to 9, 0 and backspace, and
// two buttons below.
Rectangle {
    id: pad

    property var skin: Skin.drawer.numericPad
    property string value
    property string leftButtonText
    property string rightButtonText
    property bool pinMode: false
    property bool invalidPin: false
    readonly property real keyWidth: skin.buttonWidth
    readonly property real keySpacing: skin.spacing
    readonly property string displayText: invalidPin ? qsTr("INVALID")
                                        : pinMode ? value.replace(/./g, "*") : value

    signal leftButtonClicked()
    signal rightButtonClicked()

    function pressDigit(digit) {
        invalidPin = false
        value += digit
    }
    function backspace() {
        value = value.slice(0, -1)
    }

    width: (keyWidth + 2 * keySpacing) * 3
    implicitHeight: column.height + 2 * keySpacing
    color: skin.color

    Column {
        id: column
        x: pad.keySpacing
        y: pad.keySpacing
        width: pad.width - 2 * pad.keySpacing
        spacing: pad.keySpacing

        Rectangle {
            objectName: "display"
            width: parent.width
            height: pad.skin.displayHeight
            color: pad.skin.displayColor
            border.width: 2
            border.color: Skin.body.panelButton.borderColor
            TextCustom {
                objectName: "displayText"
                anchors.fill: parent
                anchors.margins: 6
                horizontalAlignment: Text.AlignRight
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideLeft
                text: pad.displayText
                color: pad.invalidPin ? pad.skin.invalidPinColor : pad.skin.fontColor
                font.pixelSize: pad.skin.displayFontSize
                font.family: Skin.header.defaultFontName
            }
        }
        Grid {
            columns: 3
            spacing: 2 * pad.keySpacing
            Repeater {
                model: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "", "0", "backspace"]
                delegate: Rectangle {
                    objectName: modelData === "" ? "" : "key_" + modelData
                    width: (column.width - 4 * pad.keySpacing) / 3
                    height: pad.skin.buttonHeight
                    radius: 4
                    // The blank keeps its cell, so that 0 stands under 8.
                    opacity: modelData === "" ? 0 : 1
                    enabled: modelData !== ""
                    color: keyMouse.pressed ? pad.skin.pressedColor : pad.skin.buttonColor
                    TextCustom {
                        anchors.centerIn: parent
                        visible: modelData !== "backspace"
                        text: modelData
                        color: pad.skin.fontColor
                        font.pixelSize: pad.skin.fontSize
                        font.family: Skin.header.defaultFontName
                    }
                    Image {
                        anchors.centerIn: parent
                        visible: modelData === "backspace"
                        source: visible ? Skin.imageSource + "backspace.png" : ""
                    }
                    MouseArea {
                        id: keyMouse
                        anchors.fill: parent
                        onClicked: modelData === "backspace" ? pad.backspace() : pad.pressDigit(modelData)
                    }
                }
            }
        }
        Row {
            spacing: 2 * pad.keySpacing
            PanelButton {
                objectName: "leftButton"
                width: (column.width - parent.spacing) / 2
                text: pad.leftButtonText
                onClicked: pad.leftButtonClicked()
            }
            PanelButton {
                objectName: "rightButton"
                width: (column.width - parent.spacing) / 2
                skin: Skin.body.activePanelButton
                text: pad.rightButtonText
                onClicked: pad.rightButtonClicked()
            }
        }
    }
}
