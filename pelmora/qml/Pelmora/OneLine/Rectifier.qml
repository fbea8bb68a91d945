import QtQuick 2.4
import QelSkin 1.0

// The one-line symbol of a rectifier.
OneLineItem {
    skin: Skin.drawer.oneLineItem.rectifier
}
