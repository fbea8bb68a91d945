import QtQuick 2.4
import QelSkin 1.0

BaseButton {
    property bool isLeftDirection: false

    image: Skin.imagePath(isLeftDirection ? Skin.footer.scrollButton.leftIcon : Skin.footer.scrollButton.rightIcon)
    imageSize: Qt.size(Skin.footer.scrollButton.width, Skin.footer.scrollButton.height)
}
