import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0

// A titled section of the gauge and bar setup panels that opens and closes
// on a tap of its title.
Column {
    id: section

    property string title
    property bool expanded: false
    default property alias content: body.data
    readonly property var skin: Skin.body.expandablePanel

    function toggle() {
        expanded = !expanded
    }

    width: parent ? parent.width : 0

    Rectangle {
        width: parent.width
        height: section.skin.headerHeight
        color: section.skin.headerColor
        Image {
            id: arrow
            x: section.skin.padding
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            source: Skin.imagePath(section.expanded ? section.skin.expandedIcon : section.skin.collapsedIcon)
        }
        TextCustom {
            anchors.left: arrow.right
            anchors.leftMargin: section.skin.padding
            anchors.verticalCenter: parent.verticalCenter
            text: section.title
            color: section.skin.fontColor
            font.pixelSize: section.skin.fontSize
            font.family: Skin.body.text.fontName
        }
        MouseArea {
            anchors.fill: parent
            onClicked: section.toggle()
        }
    }
    Item {
        width: 1
        height: section.expanded ? 6 : 0
    }
    Column {
        id: body
        x: section.skin.padding
        width: parent.width - 2 * section.skin.padding
        visible: section.expanded
        spacing: 6
    }
    Item {
        width: 1
        height: section.expanded ? 6 : 0
    }
}
