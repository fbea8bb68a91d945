import QtQuick 2.4
import QelSkin 1.0

// The plain background of a panel, without header or controls.
Rectangle {
    readonly property var panelSkin: Skin.body.panel

    border.width: panelSkin.borderWidth
    border.color: panelSkin.borderColor
    radius: panelSkin.radius
    color: panelSkin.bgColor
    gradient: panelSkin.body.gradient ? fill : null

    Gradient {
        id: fill
        GradientStop { position: 0; color: Skin.body.panel.body.bgColorTop }
        GradientStop { position: 1; color: Skin.body.panel.body.bgColorBottom }
    }
}
