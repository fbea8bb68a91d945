import QtQuick 2.4
import QelSkin 1.0

TextCustom {
    font.pixelSize: Skin.body.header1Text.fontSize
    font.weight: Skin.body.header1Text.fontWeight
    font.family: Skin.body.header1Text.fontName
    color: Skin.body.header1Text.color
}
