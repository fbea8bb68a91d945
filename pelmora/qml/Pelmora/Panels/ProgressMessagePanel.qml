import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0

// A busy spinner beside a message, and a row of buttons below; a button
// calls its entry's callback when the entry has one.
BasePanel {
    id: panel

    property string messageText
    // [{ name, callback (optional) }]
    property var buttonModel: []

    Column {
        anchors.centerIn: parent
        width: parent.width - 2 * Skin.body.panel.padding
        spacing: Skin.body.panel.padding

        Row {
            width: parent.width
            spacing: Skin.body.panel.padding
            ProgressSpinner {
                id: spinner
                anchors.verticalCenter: parent.verticalCenter
            }
            TextCustom {
                objectName: "message"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - spinner.width - parent.spacing
                wrapMode: Text.WordWrap
                text: panel.messageText
                color: Skin.body.text.fontColor
                font.pixelSize: Skin.body.text.fontSize
                font.family: Skin.body.text.fontName
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Skin.body.panel.padding
            Repeater {
                model: panel.buttonModel
                delegate: PanelButton {
                    readonly property var entry: panel.buttonModel[index]
                    objectName: "button" + index
                    text: entry.name
                    onClicked: if (typeof entry.callback === "function") entry.callback()
                }
            }
        }
    }
}
