import QtQuick 2.4
import QelSkin 1.0

// A selection box over a list of texts. A click opens the list in
// flyoutFog, below the box or above it when there is no room below.
// comboBoxSelected() tells of the click, before anything is chosen;
// activated(index) tells of a choice from the list, once it is current.
Rectangle {
    id: box

    property var skin: Skin.body.comboBox
    property var model: []
    property int currentIndex: 0
    // The rows of the open list; ListView.view.combo is this box.
    property Component delegate: defaultRow
    property string title: textAt(currentIndex)
    property int textElide: Text.ElideRight
    property bool readOnly: false
    readonly property int count: !model ? 0 : model.count !== undefined ? model.count : model.length
    property Item popup: null

    signal comboBoxSelected()
    signal activated(int index)

    function entryAt(i) {
        if (!model || i < 0 || i >= count)
            return undefined
        return model.get !== undefined ? model.get(i) : model[i]
    }
    function textAt(i) {
        var entry = entryAt(i)
        if (entry === undefined || entry === null)
            return ""
        if (typeof entry === "object")
            return entry.name !== undefined ? String(entry.name) : entry.text !== undefined ? String(entry.text) : ""
        return String(entry)
    }
    function openList() {
        comboBoxSelected()
        if (readOnly || count === 0 || popup)
            return null
        flyoutFog.fogVisible = false
        var rows = Math.min(count, skin.popup.visibleItemCount)
        var listHeight = rows * skin.popup.rowHeight + 2 * skin.popup.borderWidth
        var below = box.mapToItem(flyoutFog, 0, box.height + 1)
        var y = below.y + listHeight <= flyoutFog.height ? below.y
                                                          : box.mapToItem(flyoutFog, 0, 0).y - 1 - listHeight
        popup = listComponent.createObject(flyoutFog, { x: below.x, y: y, width: box.width, height: listHeight })
        return popup
    }
    function choose(i) {
        currentIndex = i
        if (popup)
            popup.hide()
        activated(i)
    }

    implicitWidth: 90
    implicitHeight: skin.height
    color: readOnly ? skin.readOnlyColor : skin.color
    radius: skin.radius
    border.width: skin.borderWidth
    border.color: skin.borderColor

    TextCustom {
        objectName: "title"
        anchors.left: parent.left
        anchors.leftMargin: box.skin.padding
        anchors.right: arrow.left
        anchors.verticalCenter: parent.verticalCenter
        text: box.title
        elide: box.textElide
        color: box.skin.fontColor
        font.pixelSize: box.skin.fontSize
        font.family: Skin.header.defaultFontName
    }
    Image {
        id: arrow
        anchors.right: parent.right
        anchors.rightMargin: box.skin.padding
        anchors.verticalCenter: parent.verticalCenter
        visible: !box.readOnly
        source: Skin.imagePath(box.skin.arrowIcon)
    }
    MouseArea {
        anchors.fill: parent
        onClicked: box.openList()
    }

    Component {
        id: defaultRow
        Item {
            readonly property var combo: ListView.view.combo
            width: ListView.view.width
            height: combo.skin.popup.rowHeight
            Rectangle {
                anchors.fill: parent
                color: index === combo.currentIndex ? combo.skin.popup.selectedColor : "transparent"
            }
            TextCustom {
                anchors.fill: parent
                anchors.leftMargin: combo.skin.padding
                anchors.rightMargin: combo.skin.padding
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                text: combo.textAt(index)
                color: combo.skin.popup.fontColor
                font.pixelSize: combo.skin.popup.fontSize
                font.family: Skin.header.defaultFontName
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                visible: index < combo.count - 1
                color: combo.skin.popup.separatorColor
            }
            MouseArea {
                anchors.fill: parent
                onClicked: combo.choose(index)
            }
        }
    }

    Component {
        id: listComponent
        Rectangle {
            objectName: "comboList"
            function hide() {
                visible = false
                destroy()
            }
            color: box.skin.popup.color
            border.width: box.skin.popup.borderWidth
            border.color: box.skin.popup.borderColor

            ListView {
                readonly property Item combo: box
                objectName: "comboListView"
                anchors.fill: parent
                anchors.margins: parent.border.width
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: box.count
                delegate: box.delegate
                Component.onCompleted: positionViewAtIndex(Math.max(0, box.currentIndex), ListView.Contain)
            }
        }
    }
}
