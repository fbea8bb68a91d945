import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The slide-in main menu over the whole window. Showing it dims the window
// and slides the menu in from the left edge; a touch outside closes it.
Item {
    id: mainMenu

    property string title
    property string icon
    property list<QtObject> model
    property bool show: false
    // How far the menu has slid in, from 0 (out of sight) to 1 (shown). The
    // menu's place follows from it and its width, so a level of another
    // width stays where the slide left it.
    property real slidIn: 0
    readonly property alias menu: menu
    readonly property alias slideAnimation: slide

    signal actionTriggered(var action)

    anchors.fill: parent
    visible: false

    onShowChanged: {
        if (show)
            visible = true
        slide.to = show ? 1 : 0
        slide.restart()
    }

    Connections {
        target: Presentation.shell
        function onScreenIsIdleChanged() {
            mainMenu.show = false
            menu.parentActionsClear()
        }
    }

    Rectangle {
        objectName: "dim"
        anchors.fill: parent
        color: "black"
        opacity: 0.2
    }
    MouseArea {
        objectName: "outside"
        anchors.fill: parent
        onPressed: mainMenu.show = false
    }

    Menu {
        id: menu
        objectName: "menu"
        x: -width * (1 - mainMenu.slidIn)
        width: implicitWidth
        height: implicitHeight
        title: mainMenu.title
        icon: mainMenu.icon
        model: mainMenu.model
        onHide: mainMenu.show = false
        onActionTriggered: mainMenu.actionTriggered(action)
    }

    NumberAnimation {
        id: slide
        target: mainMenu
        property: "slidIn"
        duration: Skin.body.menu.animationDuration
        onStopped: if (!mainMenu.show) mainMenu.visible = false
    }
}
