import QtQuick 2.4
import QelSkin 1.0
import Pelmora 1.0

// The one-line symbol of an AC source.
OneLineItem {
    skin: Skin.drawer.oneLineItem.acsource
    itemText: qsTr("AC\nSource") + Presentation.translationToken
}
