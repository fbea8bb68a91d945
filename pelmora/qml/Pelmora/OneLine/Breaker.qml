import QtQuick 2.4
import QelSkin 1.0

// A breaker symbol, open or closed; it is not selectable.
OneLineItem {
    property bool isOpen: false

    skin: isOpen ? Skin.drawer.oneLineItem.breakerOpen : Skin.drawer.oneLineItem.breakerClose
    itemSelectable: false
    labelSelectable: false
}
