import QtQuick 2.4
import QtQuick.Controls.Styles 1.2 as Styles
import QelSkin 1.0

// Tabs drawn from the skin's left, middle and right images, the selected
// tab's text underlined, and an outline under the other tabs.
Styles.TabViewStyle {
    id: tabStyle

    property bool underlineSelectedTabText: true
    property real leftSpace: 10
    property real rightSpace: 0
    property color selectedTextColor: Skin.body.panel.tab.selectedTextColor
    property color unselectedTextColor: Skin.body.panel.tab.unselectedTextColor
    readonly property var tabSkin: Skin.body.panel.tab

    tabOverlap: 1
    frameOverlap: 0

    leftCorner: Item {
        implicitWidth: tabStyle.leftSpace
        implicitHeight: 40
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: tabStyle.tabSkin.tabOutlineHeight
            color: tabStyle.tabSkin.outlineColor
        }
    }
    rightCorner: Item {
        implicitWidth: tabStyle.rightSpace
        implicitHeight: 40
    }
    frame: Item {}

    tab: Item {
        id: tab
        readonly property bool selected: styleData.selected
        readonly property string leftFile: selected ? tabStyle.tabSkin.selectedLeft : tabStyle.tabSkin.unselectedLeft
        readonly property string middleFile: selected ? tabStyle.tabSkin.selectedMiddle : tabStyle.tabSkin.unselectedMiddle
        readonly property string rightFile: selected ? tabStyle.tabSkin.selectedRight : tabStyle.tabSkin.unselectedRight
        readonly property bool drawn: leftFile !== "" && middleFile !== "" && rightFile !== ""

        implicitWidth: Math.max(80, title.implicitWidth + 24)
        implicitHeight: 40

        Image {
            id: leftImage
            visible: tab.drawn
            height: parent.height
            source: tab.drawn ? Skin.imagePath(tab.leftFile) : ""
        }
        Image {
            x: leftImage.width
            width: Math.max(0, parent.width - leftImage.width - rightImage.width)
            height: parent.height
            visible: tab.drawn
            fillMode: Image.Stretch
            source: tab.drawn ? Skin.imagePath(tab.middleFile) : ""
        }
        Image {
            id: rightImage
            anchors.right: parent.right
            height: parent.height
            visible: tab.drawn
            source: tab.drawn ? Skin.imagePath(tab.rightFile) : ""
        }
        Text {
            id: title
            objectName: "tabTitle"
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: styleData.title
            color: tab.selected ? tabStyle.selectedTextColor : tabStyle.unselectedTextColor
            font.pixelSize: Skin.body.text.fontSize
            font.family: Skin.body.text.fontName
        }
        Rectangle {
            objectName: "underline"
            visible: tab.selected && tabStyle.underlineSelectedTabText
            anchors.top: title.bottom
            anchors.horizontalCenter: title.horizontalCenter
            width: title.width
            height: tabStyle.tabSkin.tabUnderlineHeight
            color: tabStyle.tabSkin.underlineColor
        }
        Rectangle {
            objectName: "outline"
            visible: !tab.selected
            anchors.bottom: parent.bottom
            width: parent.width
            height: tabStyle.tabSkin.tabOutlineHeight
            color: tabStyle.tabSkin.outlineColor
        }
    }
}
