import QtQuick 2.4
import QelSkin 1.0

// The one-line symbol of an AC to AC converter.
OneLineItem {
    skin: Skin.drawer.oneLineItem.converteracac
}
