import QtQuick 2.4
import QelSkin 1.0
import Pelmora 1.0
import "../Panels"

// The login screen: the PIN pad beside the status panel. Shown, it moves
// from the screen manager into the pop-up layer so that it covers the
// whole frame; hidden, it goes back and is destroyed unless it is cached.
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
    function show() {
        anchors.fill = undefined
        parent = flyoutFog
        anchors.fill = flyoutFog
        visible = true
    }
    function hide() {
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

    Component.onCompleted: homeParent = parent
    onVisibleChanged: Presentation.shell.loginScreenVisible = visible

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

    // The screen beneath stays hidden below the header, whatever the
    // message-box margin that places the panels.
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

    Image {
        anchors.fill: parent
        anchors.topMargin: Skin.body.messageBox.anchors.topMargin + Skin.body.panelPadding
        source: Skin.imagePath(Skin.body.backgroundImage)

        PanelScreen {
            id: panels
            objectName: "loginPanels"
            anchors.fill: parent
            panelCount: 2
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
    }
}
