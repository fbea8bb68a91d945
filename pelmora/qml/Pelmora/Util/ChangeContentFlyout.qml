import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0

// A flyout offering the contents a position can show, as a grid of buttons.
// undoMap holds, per position, the stack of earlier contents; while the
// position has one, the header's undo button asks for it back.
Flyout {
    id: flyout

    property var model: []
    property string subText
    property var undoMap: ({})
    // The position the flyout was opened for.
    property int index: -1
    readonly property var buttonSkin: Skin.body.changeContentButton

    signal changeItem(int index, var source)
    signal undoRequested(int index)

    function hasUndo(position) {
        var stack = undoMap ? undoMap[position] : undefined
        return stack !== undefined && stack !== null && stack.length > 0
    }
    // Opens the flyout for a position, pointing at (x, y) of item.
    function changeContent(item, position, x, y) {
        index = position
        rightArrow = true
        var p = item.mapToItem(flyoutFog, x, y)
        show(p.x, p.y)
    }

    width: buttonSkin.flyoutWidth
    height: buttonSkin.flyoutHeight
    headerButtonVisible: hasUndo(index)
    headerButtonIcon: Skin.imagePath("undo.png")
    onHeaderButtonClicked: {
        hide()
        undoRequested(index)
    }

    Text {
        id: sub
        objectName: "subText"
        textFormat: Text.PlainText
        width: parent.width
        visible: flyout.subText !== ""
        height: visible ? implicitHeight + 6 : 0
        text: flyout.subText
        wrapMode: Text.WordWrap
        color: flyout.skin.fontColor
        font.pixelSize: Skin.body.text.fontSize - 2
        font.family: Skin.body.text.fontName
    }
    GridView {
        id: grid
        objectName: "grid"
        anchors { top: sub.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        clip: true
        cellWidth: flyout.buttonSkin.cellWidth
        cellHeight: flyout.buttonSkin.cellHeight
        model: flyout.model
        delegate: ParameterButton {
            objectName: "choice" + index
            width: grid.cellWidth
            height: grid.cellHeight
            skin: flyout.buttonSkin
            readonly property var entry: model.modelData !== undefined ? model.modelData : model
            text: entry.name !== undefined ? entry.name : ""
            icon: entry.img !== undefined ? entry.img : ""
            onClicked: {
                var source = entry.source
                flyout.hide()
                flyout.changeItem(flyout.index, source)
            }
        }
    }
}
