import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import "../Util"

// Covers the whole window while the display powers off; it cannot be closed.
FullScreenPanel {
    id: dialog

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onWheel: wheel.accepted = true
    }
    Column {
        anchors.centerIn: parent
        spacing: Skin.body.panel.padding
        TextCustom {
            objectName: "message"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Screen display is powering off.") + Presentation.translationToken
            color: Skin.body.text.fontColor
            font.pixelSize: Skin.body.header1Text.fontSize
            font.family: Skin.body.text.fontName
        }
        ProgressSpinner {
            anchors.horizontalCenter: parent.horizontalCenter
        }
    }
}
