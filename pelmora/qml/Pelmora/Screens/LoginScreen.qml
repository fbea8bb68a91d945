import QtQuick 2.4
import QelSkin 1.0
import Pelmora 1.0
import "../Panels"
import "../Util"
import "../Util/StatusScreenLayout.js" as Layout

// The login screen: the PIN pad beside the status screen's status panel,
// which is there to be seen only. Shown, it moves from the screen manager
// into the pop-up layer so that it covers the whole frame below the header;
// its panels stay on the screen manager's area, split as the status screen
// splits it, so that both lie where the status screen has its two. Hidden,
// it goes back and is destroyed unless it is cached.
Screen {
    id: screen

    // The parent it was created in (the screen manager).
    property Item homeParent: null
    readonly property alias panels: panels

    function isCached() {
        var list = Presentation.shell.screensToCache
        for (var i = 0; list && i < list.length; ++i)
            if (Number(list[i]) === IShellPresenter.Login)
                return true
        return false
    }
    // A PIN typed and left is never there for the next user.
    function clearPin() {
        var panel = panels.primaryPanelItem
        if (panel && panel.pad) {
            panel.pad.value = ""
            panel.pad.invalidPin = false
        }
    }
    function show() {
        clearPin()
        anchors.fill = undefined
        parent = flyoutFog
        anchors.fill = flyoutFog
        visible = true
    }
    function hide() {
        clearPin()
        visible = false
        anchors.fill = undefined
        parent = homeParent
        if (homeParent)
            anchors.fill = homeParent
        if (!isCached())
            destroy()
    }
    // The status panel of the status screen, when the module has it.
    function statusPanelComponent() {
        var component = Qt.createComponent(Qt.resolvedUrl("../Panels/StatusPanel.qml"))
        return component.status === Component.Ready ? component : emptyPanel
    }
    // The screen manager's area in this screen's coordinates, in whichever
    // layer the screen is; read again when the screen moves or resizes.
    function homeArea() {
        var home = homeParent
        if (!home || !parent)
            return Qt.rect(0, 0, width, height)
        var corner = home.mapToItem(screen, 0, 0)
        return Qt.rect(corner.x, corner.y, home.width, home.height)
    }

    Component.onCompleted: homeParent = parent
    onVisibleChanged: Presentation.shell.loginScreenVisible = visible

    // A screen gone idle was left: the pad closes with what was typed.
    Connections {
        target: Presentation.shell
        function onScreenIsIdleChanged() {
            if (Presentation.shell.screenIsIdle && screen.visible)
                screen.hide()
        }
    }

    Component {
        id: emptyPanel
        EmptyPanel {}
    }

    // Takes every touch that no panel takes.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onWheel: wheel.accepted = true
    }

    // The screen beneath stays hidden below the header.
    Rectangle {
        objectName: "loginBackground"
        anchors.fill: parent
        anchors.topMargin: Skin.header.height
        color: Skin.body.color

        Image {
            anchors.fill: parent
            source: Skin.imagePath(Skin.body.backgroundImage)
        }
    }

    PanelScreen {
        id: panels
        objectName: "loginPanels"

        readonly property rect area: screen.homeArea()

        x: area.x
        y: area.y
        width: area.width
        height: area.height
        panelCount: 2
        widthOffset: Layout.splitOffset(halfPanelWidth, Layout.share(ContentManager.defaultConfigurationWds[0],
                                                                     ContentManager.defaultConfigurationWds[1],
                                                                     true, true, panelMinWidth, 2 * halfPanelWidth))
        primaryPanel: Component {
            LoginPanel {
                onCancelled: screen.hide()
                onPinAccepted: screen.hide()
            }
        }
        secondPanel: screen.statusPanelComponent()
        onSecondPanelItemChanged: {
            if (secondPanelItem && secondPanelItem.viewOnly !== undefined)
                secondPanelItem.viewOnly = true
        }
    }

    // No touch reaches the status panel: nothing on it changes or opens.
    MouseArea {
        objectName: "statusPanelGuard"
        parent: panels.secondPanelItem
        anchors.fill: parent
        z: 1000
        hoverEnabled: true
        onWheel: wheel.accepted = true
    }
}
