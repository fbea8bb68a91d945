import QtQuick 2.4
import QelSkin 1.0
import Pelmora 1.0
import "../Panels"

// The login screen: the PIN pad on its own. Shown, it moves from the screen
// manager into the pop-up layer so that it covers the whole frame below the
// header, its panel where every screen places its first one; hidden, it
// goes back and is destroyed unless it is cached.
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
    Component.onCompleted: homeParent = parent
    onVisibleChanged: Presentation.shell.loginScreenVisible = visible

    // Takes every touch that no panel takes.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onWheel: wheel.accepted = true
    }

    // The screen beneath stays hidden below the header; the panel lies in
    // the screen area as the screen manager lays it out.
    Rectangle {
        objectName: "loginBackground"
        anchors.fill: parent
        anchors.topMargin: Skin.header.height
        color: Skin.body.color

        Image {
            anchors.fill: parent
            source: Skin.imagePath(Skin.body.backgroundImage)
        }
        PanelScreen {
            id: panels
            objectName: "loginPanels"
            anchors.fill: parent
            anchors.leftMargin: Skin.body.panelPadding
            anchors.rightMargin: Skin.body.panelPadding
            primaryPanel: Component {
                LoginPanel {
                    onCancelled: screen.hide()
                    onPinAccepted: screen.hide()
                }
            }
        }
    }
}
