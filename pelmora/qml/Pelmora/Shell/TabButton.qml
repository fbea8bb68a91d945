import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0

// A header tab: its skin's background and icon, selected or not, and its
// label. While checked, the expandable part is shown to its left and the
// background widens by its width.
Item {
    id: tab

    property var tabSkin: Skin.header.tabBar.statusTab
    property string text
    property bool checked: false
    property Component expandablePart: null
    readonly property bool hasIcon: tabSkin.icon !== undefined && tabSkin.icon !== ""
    readonly property real tabWidth: Skin.header.tabBar.tabWidth
    readonly property real tabHeight: Skin.header.tabBar.height
    readonly property real expandedWidth: checked && expandableLoader.item ? expandableLoader.item.width : 0

    signal clicked()

    width: background.width
    height: tabHeight

    Rectangle {
        id: background
        objectName: "background"
        anchors.bottom: parent.bottom
        width: tab.tabWidth + tab.expandedWidth
        height: tab.hasIcon ? tab.tabHeight : tab.tabHeight * 0.2
        color: "transparent"

        Image {
            anchors.fill: parent
            readonly property string file: tab.checked ? tab.tabSkin.selectedBackground : tab.tabSkin.background
            visible: file !== ""
            source: Skin.imagePath(file)
        }
    }

    Loader {
        id: expandableLoader
        objectName: "expandablePart"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        active: tab.checked && tab.expandablePart !== null
        sourceComponent: tab.expandablePart
    }

    Item {
        id: face
        x: tab.expandedWidth
        width: tab.tabWidth
        height: parent.height

        Image {
            objectName: "icon"
            anchors.horizontalCenter: parent.horizontalCenter
            y: Skin.header.tabBar.underlineHeight
            width: Skin.header.tabBar.iconSize
            height: Skin.header.tabBar.iconSize
            fillMode: Image.PreserveAspectFit
            visible: tab.hasIcon
            source: tab.hasIcon ? Skin.imagePath(tab.tabSkin.icon) : ""
        }
        TextCustom {
            objectName: "label"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.verticalCenter: tab.hasIcon ? undefined : parent.verticalCenter
            anchors.bottom: tab.hasIcon ? parent.bottom : undefined
            anchors.bottomMargin: Skin.header.tabBar.underlineHeight
            text: tab.text
            color: tab.checked ? tab.tabSkin.selectedFontColor : tab.tabSkin.fontColor
            font.pixelSize: tab.tabSkin.fontSize
            font.family: Skin.header.defaultFontName
        }
        MouseArea {
            objectName: "tabArea"
            anchors.fill: parent
            onClicked: tab.clicked()
        }
    }
}
