import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The details tree of a one-line item or alarm component: components with
// their status, properties as "name: value unit".
BasePanel {
    id: panel

    property string componentName
    property var detailsModel: null
    readonly property var treeSkin: Skin.body.treeGrid

    // The text of a row: a component's name, or a property's name, value
    // and unit.
    function rowText(component, name, value, uom) {
        if (component)
            return String(name)
        return name + ": " + value + " " + uom
    }
    function statusColor(status) {
        return status === 0 ? Skin.body.alarmIndicator.okColor
             : status === 1 ? Skin.body.alarmIndicator.warningColor
             : status === 2 ? Skin.body.alarmIndicator.faultColor
             : Skin.body.alarmIndicator.unknownColor
    }
    function close() {
        if (Presentation.oneLine)
            Presentation.oneLine.selectedItemId = undefined
        panel.visible = false
    }

    title: qsTr("%1 DETAILS").arg(componentName) + Presentation.translationToken
    isOverlay: true
    closeButtonVisible: true
    onCloseButtonClicked: close()

    Connections {
        target: panel.detailsModel
        ignoreUnknownSignals: true
        function onSelectedComponentChanged(row) { list.positionViewAtIndex(row, ListView.Beginning) }
    }

    Row {
        id: header
        objectName: "detailsHeader"
        height: Skin.body.listGrid.header.height
        spacing: 10
        Text {
            textFormat: Text.PlainText
            width: Skin.body.treeGrid.indent * 3
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Status") + Presentation.translationToken
            color: Skin.body.text.fontColor
            font.pixelSize: Skin.body.listGrid.fontSize
            font.bold: true
        }
        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Component") + Presentation.translationToken
            color: Skin.body.text.fontColor
            font.pixelSize: Skin.body.listGrid.fontSize
            font.bold: true
        }
    }
    Flickable {
        id: sideways
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.bottomMargin: closeButton.height + 20
        width: parent.width
        contentWidth: width * 1.5
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ListView {
            id: list
            objectName: "detailsList"
            width: sideways.contentWidth
            height: sideways.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: panel.detailsModel
            delegate: Item {
                id: row
                readonly property int levelRole: typeof level === "number" ? level : 1
                readonly property bool component: itemType === IOneLinePresenter.ItemComponent
                width: list.width
                height: panel.treeSkin.rowHeight
                Row {
                    x: Math.max(0, row.levelRole - 1) * panel.treeSkin.indent
                    height: parent.height
                    spacing: 6
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 16
                        height: 16
                        visible: !!isExpandable
                        source: isExpandable ? Skin.imagePath(isExpanded ? panel.treeSkin.expandedIcon
                                                                         : panel.treeSkin.collapsedIcon) : ""
                    }
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 12
                        height: 12
                        radius: 6
                        visible: row.component
                        color: panel.statusColor(status)
                    }
                    Text {
                        objectName: "rowText"
                        textFormat: Text.PlainText
                        anchors.verticalCenter: parent.verticalCenter
                        text: panel.rowText(row.component, name, value, uom)
                        color: Skin.body.text.fontColor
                        font.pixelSize: Skin.body.listGrid.fontSize
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: !!isExpandable
                    onClicked: list.model.onToggleTreeItem(index)
                }
            }
        }
    }
    PanelButton {
        id: closeButton
        objectName: "closeButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        text: qsTr("Close") + Presentation.translationToken
        onClicked: panel.close()
    }
}
