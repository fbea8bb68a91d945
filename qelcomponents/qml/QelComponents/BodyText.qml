import QtQuick 2.4
import QelSkin 1.0

TextCustom {
    font.pixelSize: Skin.body.bodyText.fontSize
    font.family: Skin.header.defaultFontName
    color: Skin.body.bodyText.color
}
