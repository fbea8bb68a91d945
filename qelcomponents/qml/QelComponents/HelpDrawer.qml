import QtQuick 2.4
import QelSkin 1.0

// The help drawer at the right side of its parent. Its handle opens and
// closes it; the page viewer is loaded at the first opening, and its
// history is cleared a while after each closing.
Item {
    id: drawer

    property var skin: Skin.drawer.helpDrawer
    // The help contents, handed to the page viewer.
    property var model: helpManager.model
    property var handleSkin: skin.handle
    property real handleWidth: handleSkin.width
    property bool opened: false
    property color bgBody: skin.color
    readonly property Item viewer: viewerLoader.item

    signal drawerOpened(bool status)

    function toggle() {
        opened = !opened
        drawerOpened(opened)
    }

    width: parent ? parent.width * skin.widthRatio : 0
    height: parent ? parent.height : 0
    x: parent ? (opened ? parent.width - width : parent.width) : 0
    Behavior on x { NumberAnimation { duration: Skin.drawer.appearAnimationDuration; easing.type: Easing.OutCubic } }
    onOpenedChanged: {
        if (opened) {
            clearTimer.stop()
            viewerLoader.active = true
        } else {
            clearTimer.restart()
        }
    }

    // The handle: its image tiled down the drawer's left edge.
    Image {
        objectName: "handle"
        x: -drawer.handleWidth
        width: drawer.handleWidth
        height: parent.height
        fillMode: Image.TileVertically
        source: Skin.imagePath(drawer.opened ? drawer.handleSkin.icon_selected : drawer.handleSkin.icon)
    }
    MouseArea {
        objectName: "handleArea"
        x: -drawer.handleWidth * 2 / 3
        width: drawer.handleWidth * 2 / 3
        height: drawer.handleWidth * 2
        anchors.verticalCenter: parent.verticalCenter
        onClicked: drawer.toggle()
    }

    Rectangle {
        anchors.fill: parent
        color: drawer.bgBody
        MouseArea { anchors.fill: parent }

        Loader {
            id: viewerLoader
            objectName: "viewer"
            anchors.fill: parent
            anchors.margins: drawer.skin.padding
            active: false
            source: "SimpleHelpComponent.qml"
            onLoaded: item.model = Qt.binding(function() { return drawer.model })
        }
    }

    Timer {
        id: clearTimer
        interval: Skin.drawer.appearAnimationDuration
        onTriggered: if (viewerLoader.item) viewerLoader.item.clearHistoryStack()
    }
}
