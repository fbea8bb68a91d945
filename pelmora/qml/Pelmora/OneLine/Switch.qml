import QtQuick 2.4
import QelSkin 1.0

// A switch symbol, open or closed; it is not selectable.
OneLineItem {
    property bool isOpen: true

    skin: isOpen ? Skin.drawer.oneLineItem.switchOpen : Skin.drawer.oneLineItem.switchClose
    itemSelectable: false
    labelSelectable: false
}
