import QtQuick 2.4
import QelSkin 1.0

// A collapsible section: a click on the header shows or hides the content.
Item {
    id: section

    property var skin: Skin.body.expandablePanel
    property string title
    property Component indicatorComponent: null
    property Component contentComponent: defaultContent
    property var model
    property bool showSeparators: false
    readonly property bool expandable: state === "dropDown"
    readonly property real contentLeftPadding: titleText.x
    readonly property alias contentItem: contentLoader.item

    function expand() {
        state = "dropDown"
    }
    function collapse() {
        state = ""
    }

    implicitWidth: 300
    height: header.height + topSeparator.height + contentArea.height + bottomSeparator.height
    states: State {
        name: "dropDown"
        PropertyChanges { target: contentArea; height: contentLoader.height }
    }

    Component {
        id: defaultContent
        TextCustom {
            text: "defaultContent"
            color: section.skin.fontColor
            font.pixelSize: section.skin.fontSize
        }
    }

    Rectangle {
        id: topSeparator
        width: parent.width
        height: visible ? Skin.body.listGrid.rowSeparator.height : 0
        visible: section.showSeparators
        color: Skin.body.listGrid.rowSeparator.color
    }

    Rectangle {
        id: header
        objectName: "header"
        anchors.top: topSeparator.bottom
        width: parent.width
        height: section.skin.headerHeight
        color: section.skin.headerColor

        Image {
            id: nodeIcon
            x: section.skin.padding
            anchors.verticalCenter: parent.verticalCenter
            source: Skin.imagePath(section.expandable ? section.skin.expandedIcon : section.skin.collapsedIcon)
        }
        Loader {
            id: indicator
            anchors.left: nodeIcon.right
            anchors.leftMargin: section.skin.padding
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: section.indicatorComponent
            active: section.indicatorComponent !== null
        }
        TextCustom {
            id: titleText
            objectName: "title"
            x: (indicator.active ? indicator.x + indicator.width : nodeIcon.x + nodeIcon.width) + section.skin.padding
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - x - section.skin.padding
            elide: Text.ElideRight
            text: section.title
            color: Skin.body.propertyBrowser.item.fontColor
            font.pixelSize: Skin.body.propertyBrowser.item.fontSize
            font.family: Skin.header.defaultFontName
        }
        MouseArea {
            anchors.fill: parent
            onClicked: section.expandable ? section.collapse() : section.expand()
        }
    }

    Item {
        id: contentArea
        objectName: "contentArea"
        anchors.top: header.bottom
        width: parent.width
        height: 0
        clip: true
        Behavior on height { NumberAnimation { duration: section.skin.animationDuration } }

        Loader {
            id: contentLoader
            width: parent.width
            sourceComponent: section.contentComponent
        }
    }

    Rectangle {
        id: bottomSeparator
        anchors.top: contentArea.bottom
        width: parent.width
        height: visible ? Skin.body.listGrid.rowSeparator.height : 0
        visible: section.showSeparators && section.expandable
        color: Skin.body.listGrid.rowSeparator.color
    }
}
