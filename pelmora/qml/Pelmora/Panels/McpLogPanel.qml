import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// A log file as text, one row per line, scrolled both ways. The content is
// as wide as the panel or the widest row made so far for the shown text.
BasePanel {
    id: panel

    property var presenter: Presentation.mcpLog
    property string logProperty: "mcpLog"
    readonly property string logText: presenter && presenter[logProperty] !== undefined ? presenter[logProperty] : ""
    readonly property var lines: logText.split("\n")
    readonly property alias list: list
    readonly property alias flickable: flickable

    signal exportClicked()

    title: qsTr("MCP LOG") + Presentation.translationToken
    subHeaderComponent: Component {
        PanelButton {
            objectName: "exportButton"
            width: 100
            height: Skin.body.panel.header.buttonSize
            text: qsTr("Export") + Presentation.translationToken
            visible: Presentation.shell.exportSupported
            onClicked: panel.exportClicked()
        }
    }

    Flickable {
        id: flickable
        objectName: "logFlickable"
        anchors.fill: parent
        anchors.margins: Skin.body.panel.padding
        clip: true
        contentWidth: Math.max(width, list.contentItem.childrenRect.width)
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        interactive: contentWidth > width
        boundsBehavior: Flickable.StopAtBounds

        ListView {
            id: list
            objectName: "logList"
            width: flickable.contentWidth
            height: flickable.height
            clip: true
            model: panel.lines
            boundsBehavior: Flickable.StopAtBounds
            flickDeceleration: 2 * maximumFlickVelocity
            delegate: TextCustom {
                text: modelData
                wrapMode: Text.NoWrap
                font.pixelSize: Skin.body.text.fontSize
                color: Skin.body.text.fontColor
            }
        }
    }
    ScrollBar {
        objectName: "verticalScrollBar"
        flickable: list
        anchors.top: flickable.top
        anchors.bottom: flickable.bottom
        anchors.right: flickable.right
    }
    ScrollBar {
        objectName: "horizontalScrollBar"
        flickable: flickable
        orientation: Qt.Horizontal
        anchors.left: flickable.left
        anchors.right: flickable.right
        anchors.bottom: flickable.bottom
    }
}
