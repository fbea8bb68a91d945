import QtQuick 2.4
import QelSkin 1.0
import Pelmora 1.0

// The one-line symbol of a DC source.
OneLineItem {
    skin: Skin.drawer.oneLineItem.dcsource
    itemText: qsTr("DC\nSource") + Presentation.translationToken
}
