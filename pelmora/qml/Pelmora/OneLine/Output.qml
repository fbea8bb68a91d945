import QtQuick 2.4
import QelSkin 1.0

// The one-line symbol of an output.
OneLineItem {
    skin: Skin.drawer.oneLineItem.output
}
