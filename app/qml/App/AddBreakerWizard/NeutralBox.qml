import QtQuick 2.0
import QelSkin 1.0
import Pelmora 1.0

// The switched neutral among a breaker's pole boxes.
Rectangle {
    width: 135
    height: 195
    radius: 4
    color: Skin.body.panelButton.color
    border.width: 1
    border.color: Skin.body.panelButton.borderColor
    Text {
        textFormat: Text.PlainText
        anchors.centerIn: parent
        text: qsTr("Neutral") + Presentation.translationToken
        color: Skin.body.text.fontColor
        font.pixelSize: Skin.body.text.fontSize
    }
}
