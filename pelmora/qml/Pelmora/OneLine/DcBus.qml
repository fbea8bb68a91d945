import QtQuick 2.4
import QelSkin 1.0
import Pelmora 1.0

// The one-line symbol of a DC bus.
OneLineItem {
    skin: Skin.drawer.oneLineItem.dcbus
    itemText: qsTr("DC\nBus") + Presentation.translationToken
}
