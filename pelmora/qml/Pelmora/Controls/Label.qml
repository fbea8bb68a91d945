import QtQuick 2.4
import QtQuick.Controls 1.2 as Controls
import QelSkin 1.0

// Text in the skin's body font, drawn as it is (never as markup).
Controls.Label {
    property var skin: Skin.body.text

    textFormat: Text.PlainText
    font.pixelSize: skin.fontSize
    font.weight: skin.fontWeight
    font.family: skin.fontName !== undefined ? skin.fontName : Skin.body.text.fontName
    color: enabled ? skin.fontColor : "gray"
}
