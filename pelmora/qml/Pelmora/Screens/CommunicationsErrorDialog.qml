import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import "../Util"

// Covers the whole window while the unit's hardware cannot be reached; it
// cannot be closed.
FullScreenPanel {
    id: dialog

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onWheel: wheel.accepted = true
    }
    Column {
        anchors.centerIn: parent
        width: parent.width - 2 * Skin.body.panel.padding
        spacing: Skin.body.panel.padding
        TextCustom {
            objectName: "message"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.RichText
            wrapMode: Text.WordWrap
            text: qsTr("The display has lost communications with the UPS hardware.<br>") + qsTr("Contact Support.")
                  + Presentation.translationToken
            color: Skin.body.text.fontColor
            font.pixelSize: Skin.body.header1Text.fontSize
            font.family: Skin.body.text.fontName
        }
        ProgressSpinner {
            anchors.horizontalCenter: parent.horizontalCenter
        }
    }
}
