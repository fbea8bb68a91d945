import QtQuick 2.4
import QelSkin 1.0

// The one-line symbol of an input. Standing upright (vertical), its label
// goes beside the circle, on the right or, with labelOnLeft, on the left.
OneLineItem {
    id: input

    property bool labelOnLeft: false
    readonly property real labelHeight: labelText === "" ? 0 : labelPixelSize + labelVMargin

    skin: Skin.drawer.oneLineItem.input
    // Turned with the symbol, the label's y is its distance from the circle.
    labelYOffset: orientation !== Qt.Vertical ? 0
                : (labelOnLeft ? -1 : 1) * (width / 2 + 4 + labelWidth / 2) - (labelY + 8 + labelHeight / 2 - height / 2)
}
