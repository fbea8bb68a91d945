import QtQuick 2.4
import QelSkin 1.0
import Pelmora 1.0

// The one-line symbol of a module.
OneLineItem {
    skin: Skin.drawer.oneLineItem.module
    itemText: qsTr("Module") + Presentation.translationToken
}
