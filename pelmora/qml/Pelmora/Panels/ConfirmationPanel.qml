import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// A question over a whole screen: a text, a row of buttons and an optional
// notice under them. A button calls its entry's callback.
BasePanel {
    id: panel

    property string text
    property string notice
    property int noticeFormat: Text.RichText
    // [{ name, objectName, active (bool), callback }]
    property var buttonModel: []

    isOverlay: true

    MouseArea {
        // Presses stay in the dialog.
        anchors.fill: parent
    }
    Column {
        anchors.centerIn: parent
        width: parent.width - 4 * Skin.body.panel.padding
        spacing: 2 * Skin.body.panel.padding

        TextCustom {
            objectName: "text"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: panel.text
            color: Skin.body.text.fontColor
            font.pixelSize: Skin.body.text.fontSize
            font.family: Skin.body.text.fontName
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Skin.body.panel.padding
            Repeater {
                model: panel.buttonModel
                delegate: PanelButton {
                    readonly property var entry: panel.buttonModel[index]
                    objectName: entry.objectName ? entry.objectName : "button" + index
                    skin: entry.active ? Skin.body.activePanelButton : Skin.body.panelButton
                    text: entry.name
                    onClicked: if (typeof entry.callback === "function") entry.callback()
                }
            }
        }
        TextCustom {
            objectName: "notice"
            width: parent.width
            visible: panel.notice !== ""
            wrapMode: Text.Wrap
            textFormat: panel.noticeFormat
            text: panel.notice
            color: Skin.body.text.fontColor
            font.pixelSize: Skin.body.text.fontSize
            font.family: Skin.body.text.fontName
        }
    }
}
