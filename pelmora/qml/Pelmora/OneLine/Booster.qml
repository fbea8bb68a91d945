import QtQuick 2.4
import QelSkin 1.0

// The one-line symbol of a booster.
OneLineItem {
    skin: Skin.drawer.oneLineItem.booster
}
