import QtQuick 2.4
import QelSkin 1.0

// A menu of MenuAction entries with sub-menus. The title goes one level
// back (or asks to hide the menu at the top level).
Rectangle {
    id: menu

    property var skin: Skin.body.menu
    property string title
    property string icon
    property list<QtObject> model
    property var lastAction: null
    // The shown level; the stack holds the levels above it.
    property var currentActions: []
    property string currentTitle: title
    property string currentIcon: icon
    property var levelStack: []
    readonly property bool inSubMenu: levelStack.length > 0

    signal hide()
    signal actionTriggered(var action)

    function toArray(list) {
        var result = []
        if (list)
            for (var i = 0; i < list.length; ++i)
                result.push(list[i])
        return result
    }
    // Back to the top level.
    function parentActionsClear() {
        levelStack = []
        currentActions = toArray(model)
        currentTitle = Qt.binding(function() { return menu.title })
        currentIcon = Qt.binding(function() { return menu.icon })
    }
    function openSubMenu(action) {
        var stack = levelStack.slice()
        stack.push({ actions: currentActions, title: currentTitle, icon: currentIcon })
        levelStack = stack
        currentActions = toArray(action.subActions)
        currentTitle = action.title
        currentIcon = skin.subMenuIcon
    }
    function goBack() {
        if (!inSubMenu) {
            hide()
            return
        }
        var stack = levelStack.slice()
        var level = stack.pop()
        levelStack = stack
        if (stack.length === 0) {
            parentActionsClear()
            return
        }
        currentActions = level.actions
        currentTitle = level.title
        currentIcon = level.icon
    }
    function trigger(action) {
        if (action.subActions.length > 0) {
            openSubMenu(action)
            return
        }
        hide()
        parentActionsClear()
        lastAction = action
        action.triggered()
        actionTriggered(action)
    }
    // An entry is listed while it is visible; a sub-menu also needs a
    // listed entry of its own, or it would open empty.
    function listed(action) {
        if (!action.visible)
            return false
        if (action.subActions.length === 0)
            return true
        for (var i = 0; i < action.subActions.length; ++i)
            if (listed(action.subActions[i]))
                return true
        return false
    }
    function firstVisibleIndex() {
        for (var i = 0; i < currentActions.length; ++i)
            if (listed(currentActions[i]))
                return i
        return -1
    }

    // Wide enough for the longest entry of the shown level, within twice
    // the skin's width.
    readonly property real entriesWidth: {
        var widest = 0
        for (var i = 0; i < rows.count; ++i) {
            var row = rows.itemAt(i)
            if (row && row.visible)
                widest = Math.max(widest, row.neededWidth)
        }
        return widest
    }

    implicitWidth: Math.min(2 * skin.width, Math.max(skin.width, entriesWidth))
    implicitHeight: titleBar.height + list.height
    color: skin.color
    onModelChanged: {
        lastAction = null
        parentActionsClear()
    }
    onVisibleChanged: if (!visible) parentActionsClear()
    // Every level opens at its top, whatever the last one was scrolled to.
    onCurrentActionsChanged: list.contentY = 0
    Component.onCompleted: parentActionsClear()

    Rectangle {
        id: titleBar
        objectName: "titleBar"
        width: parent.width
        height: menu.skin.titleHeight
        color: menu.skin.titleColor

        Image {
            id: titleIcon
            x: menu.skin.padding
            anchors.verticalCenter: parent.verticalCenter
            width: menu.currentIcon !== "" ? menu.skin.iconSize : 0
            height: menu.skin.iconSize
            fillMode: Image.PreserveAspectFit
            mirror: menu.inSubMenu
            source: menu.currentIcon !== "" ? Skin.imageSource + menu.currentIcon : ""
        }
        TextCustom {
            objectName: "title"
            anchors.left: titleIcon.right
            anchors.leftMargin: menu.skin.padding
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            text: menu.currentTitle
            color: menu.skin.fontColor
            font.pixelSize: menu.skin.titleFontSize
            font.family: Skin.header.defaultFontName
        }
        MouseArea {
            anchors.fill: parent
            onPressed: menu.goBack()
        }
    }

    Flickable {
        id: list
        objectName: "items"
        anchors.top: titleBar.bottom
        width: parent.width
        height: Math.min(items.height, Math.max(0, menu.skin.maxHeight - titleBar.height))
        contentHeight: items.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: items
            width: parent.width
            Repeater {
                id: rows
                model: menu.currentActions
                delegate: Item {
                    readonly property var action: modelData
                    readonly property real neededWidth: label.implicitWidth + arrow.width + 3 * menu.skin.padding
                    objectName: "item_" + action.name
                    width: items.width
                    height: visible ? menu.skin.rowHeight : 0
                    visible: menu.listed(action)

                    Rectangle {
                        anchors.fill: parent
                        color: area.containsMouse || area.pressed ? menu.skin.hoverColor : "transparent"
                    }
                    Rectangle {
                        width: parent.width
                        height: 1
                        visible: index !== menu.firstVisibleIndex()
                        color: menu.skin.separatorColor
                    }
                    TextCustom {
                        id: label
                        x: menu.skin.padding
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - x - arrow.width - 2 * menu.skin.padding
                        elide: Text.ElideRight
                        text: action.title
                        color: menu.skin.fontColor
                        font.pixelSize: menu.skin.fontSize
                        font.family: Skin.header.defaultFontName
                    }
                    Image {
                        id: arrow
                        anchors.right: parent.right
                        anchors.rightMargin: menu.skin.padding
                        anchors.verticalCenter: parent.verticalCenter
                        visible: action.subActions.length > 0
                        source: Skin.imagePath(Skin.body.menu.subMenuIcon)
                    }
                    MouseArea {
                        id: area
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: menu.trigger(action)
                    }
                }
            }
        }
    }
}
