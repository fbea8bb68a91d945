import QtQuick 2.4

// The layer above the interface that hosts every pop-up. It shows while it
// holds pop-ups; only the newest one takes input. A press outside the
// pop-ups hides them from the newest down, until one contains the press.
Item {
    id: fog

    property bool fogVisible: true
    property bool mouseEnabled: true
    // Left uncovered by the fog; presses on it reach the item below.
    property Item occlusionItem: null
    // The fog rectangle and the mouse area below are not pop-ups.
    readonly property int ownChildCount: 2
    readonly property int popupCount: Math.max(0, children.length - ownChildCount)

    function setOcclusionItem(item) {
        occlusionItem = item
    }
    // Whether the fog point (x, y) lies on the occlusion item.
    function checkOcclusionBounds(x, y) {
        if (!occlusionItem || !occlusionItem.visible)
            return false
        var p = occlusionItem.mapFromItem(fog, x, y)
        return p.x >= 0 && p.y >= 0 && p.x < occlusionItem.width && p.y < occlusionItem.height
    }
    // The pop-ups, oldest first.
    function popups() {
        var list = []
        for (var i = 0; i < children.length; ++i) {
            var child = children[i]
            if (child !== fogRect && child !== fogMouse)
                list.push(child)
        }
        return list
    }
    function contains(item, x, y) {
        var p = item.mapFromItem(fog, x, y)
        return item.visible && p.x >= 0 && p.y >= 0 && p.x < item.width && p.y < item.height
    }
    function hidePopup(item) {
        if (typeof item.hide === "function")
            item.hide()
        else
            item.destroy()
    }
    // Walks the pop-ups from the newest down for a press at (x, y).
    function handlePress(x, y) {
        if (checkOcclusionBounds(x, y))
            return false
        var list = popups()
        for (var i = list.length - 1; i >= 0; --i) {
            if (contains(list[i], x, y))
                break
            hidePopup(list[i])
        }
        return true
    }
    function updateEnabled() {
        var list = popups()
        for (var i = 0; i < list.length; ++i)
            list[i].enabled = i === list.length - 1
    }

    anchors.fill: parent
    z: 20
    visible: popupCount > 0
    onChildrenChanged: updateEnabled()

    Item {
        id: fogRect
        objectName: "fog"
        anchors.fill: parent
        visible: fog.fogVisible
        readonly property rect hole: fog.occlusionItem && fog.occlusionItem.visible
                                     ? fog.occlusionItem.mapToItem(fog, 0, 0, fog.occlusionItem.width,
                                                                   fog.occlusionItem.height)
                                     : Qt.rect(0, 0, 0, 0)
        // Four bands around the occlusion item; one band over everything without it.
        Repeater {
            model: [
                Qt.rect(0, 0, fog.width, fogRect.hole.y),
                Qt.rect(0, fogRect.hole.y + fogRect.hole.height, fog.width,
                        fog.height - fogRect.hole.y - fogRect.hole.height),
                Qt.rect(0, fogRect.hole.y, fogRect.hole.x, fogRect.hole.height),
                Qt.rect(fogRect.hole.x + fogRect.hole.width, fogRect.hole.y,
                        fog.width - fogRect.hole.x - fogRect.hole.width, fogRect.hole.height)
            ]
            delegate: Rectangle {
                x: modelData.x
                y: modelData.y
                width: Math.max(0, modelData.width)
                height: Math.max(0, modelData.height)
                color: "black"
                opacity: 0.2
            }
        }
    }

    MouseArea {
        id: fogMouse
        anchors.fill: parent
        enabled: fog.mouseEnabled
        onPressed: mouse.accepted = fog.handlePress(mouse.x, mouse.y)
        onWheel: wheel.accepted = true
    }
}
