import QtQuick 2.4
import QelSkin 1.0

// Two panels side by side, each in its own loader, named as the screen
// manager's panel screens name them. A screen resets its panels when it is
// completed and whenever it is shown again.
Item {
    id: screen

    property Component primaryPanel: null
    property Component secondPanel: null
    readonly property alias primaryPanelItem: primaryLoader.item
    readonly property alias secondPanelItem: secondLoader.item
    readonly property real spacing: Skin.body.panel.padding
    readonly property real halfPanelWidth: Math.max(0, (width - spacing) / 2)

    signal resetScreen()

    function resetPanels() {
        for (var i = 0; i < 2; ++i) {
            var item = i === 0 ? primaryPanelItem : secondPanelItem
            if (item && typeof item.resetPanel === "function")
                item.resetPanel()
        }
    }

    width: 1000
    height: 600

    onResetScreen: resetPanels()
    onVisibleChanged: if (visible) resetScreen()
    Component.onCompleted: resetScreen()

    Loader {
        id: primaryLoader
        x: 0
        width: screen.halfPanelWidth
        height: screen.height
        sourceComponent: screen.primaryPanel
    }
    Loader {
        id: secondLoader
        x: screen.halfPanelWidth + screen.spacing
        width: screen.halfPanelWidth
        height: screen.height
        sourceComponent: screen.secondPanel
    }
}
