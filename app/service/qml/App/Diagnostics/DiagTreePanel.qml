import QtQuick 2.3
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The diagnostics panel of a record tree: one row per visible tree row,
// a click on an expandable row opens or closes it and keeps it centred.
Panel {
    id: panel

    property var presenter: Presentation.diagnostics
    readonly property var treeSkin: Skin.body.treeGrid
    readonly property real rowHeight: Skin.drawer.oneLineDetailsPane.rowHeight
    readonly property var widths: presenter ? presenter.columnWidths : []
    // The value column starts after the first two widths (the second, -1,
    // being the rest of the row).
    readonly property real valueOffset: widths && widths.length > 1 ? widths[0] + widths[1] : 0

    signal resetPanel()

    function reloadModel() {
        list.model = null
        list.model = Qt.binding(function() { return panel.presenter ? panel.presenter.model : null })
    }

    title: (presenter ? presenter.title : "") + Presentation.translationToken
    system: true
    plusButtonAtLeft: true

    Component.onCompleted: resetPanel()
    onVisibleChanged: if (visible) resetPanel()

    Item {
        id: body
        objectName: "treeBody"
        anchors.fill: parent
        anchors.margins: panel.treeSkin.padding

        // The model may have changed while the panel was hidden.
        onVisibleChanged: if (visible) panel.reloadModel()

        ListHeader {
            id: header
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: panel.treeSkin.delegate.indentWidth
            sortingEnabled: false
            sectionSizes: panel.widths
            model: [qsTr("Datapoint") + Presentation.translationToken, qsTr("Value") + Presentation.translationToken]
        }
        Rectangle {
            id: separator
            anchors.top: header.bottom
            width: parent.width
            height: 1
            color: panel.treeSkin.header.separatorColor
            visible: panel.treeSkin.header.separatorEnabled
        }
        ListView {
            id: list
            objectName: "treeList"
            anchors.top: separator.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            model: panel.presenter ? panel.presenter.model : null
            delegate: treeRow
        }
        ScrollBar {
            flickable: list
            anchors.top: list.top
            anchors.bottom: list.bottom
            anchors.right: list.right
        }
    }

    Component {
        id: treeRow
        Item {
            id: row
            readonly property int level: model.level !== undefined ? model.level : 0
            readonly property bool expandable: model.isExpandable === true
            readonly property bool expanded: model.isExpanded === true
            readonly property bool component: model.itemType === IOneLinePresenter.ItemComponent

            objectName: "treeRow" + index
            width: ListView.view.width
            // A wrapped label makes its row higher by the lines it adds.
            height: panel.rowHeight + (nameText.lineCount - 1) * nameText.height / Math.max(1, nameText.lineCount)

            Image {
                id: icon
                x: panel.treeSkin.padding + Math.max(0, row.level - 1) * panel.treeSkin.delegate.indentWidth
                anchors.verticalCenter: parent.verticalCenter
                width: row.expandable ? panel.treeSkin.iconSize : 0
                height: panel.treeSkin.iconSize
                fillMode: Image.PreserveAspectFit
                visible: row.expandable
                source: Skin.imagePath(row.expanded ? panel.treeSkin.expandedIcon : panel.treeSkin.collapsedIcon)
            }
            Text {
                id: nameText
                objectName: "name"
                textFormat: Text.PlainText
                anchors.left: icon.right
                anchors.leftMargin: row.component ? panel.treeSkin.delegate.indentWidth : 0
                anchors.verticalCenter: parent.verticalCenter
                // A long label wraps short of a value in its row.
                width: valueText.text === "" ? implicitWidth : Math.min(implicitWidth, valueText.x - x - 4)
                wrapMode: Text.Wrap
                text: model.name !== undefined ? model.name : ""
                color: panel.treeSkin.delegate.fontColor
                font.pixelSize: panel.treeSkin.delegate.fontSize
                font.family: panel.treeSkin.delegate.fontName
                font.weight: panel.treeSkin.delegate.fontWeight
            }
            Text {
                id: valueText
                objectName: "value"
                textFormat: Text.PlainText
                x: icon.x + icon.width + panel.valueOffset
                anchors.verticalCenter: parent.verticalCenter
                text: model.value !== undefined ? model.value : ""
                color: panel.treeSkin.delegate.fontColor
                font.pixelSize: panel.treeSkin.delegate.fontSize
                font.family: panel.treeSkin.delegate.fontName
                font.weight: panel.treeSkin.delegate.fontWeight
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: panel.treeSkin.rowSeparator.height
                color: panel.treeSkin.rowSeparator.color
                visible: panel.treeSkin.rowSeparator.enabled
            }
            MouseArea {
                anchors.fill: parent
                enabled: row.expandable
                onClicked: {
                    list.model.onToggleTreeItem(index)
                    list.positionViewAtIndex(index, ListView.Center)
                }
            }
        }
    }
}
