import QtQuick 2.4
import QelSkin 1.0

// A fuse symbol, open or closed; it is not selectable.
OneLineItem {
    property bool isOpen: true

    skin: isOpen ? Skin.drawer.oneLineItem.fuseOpen : Skin.drawer.oneLineItem.fuseClose
    itemSelectable: false
    labelSelectable: false
}
