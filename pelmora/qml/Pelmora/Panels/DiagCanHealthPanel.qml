import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The bus health tree: one branch per board with a status mark, its
// statistics as rows; the statistics of every node can be reset.
Panel {
    id: panel

    property var presenter: Presentation.diagnostics
    readonly property var treeSkin: Skin.body.treeGrid
    readonly property var statusSkin: Skin.body.alarmIndicator
    readonly property var widths: presenter ? presenter.columnWidths : []
    readonly property real valueOffset: widths && widths.length > 0 ? widths[0] : 0
    // The open reset question, if any.
    property var question: null

    signal resetPanel()

    function reloadModel() {
        list.model = null
        list.model = Qt.binding(function() { return panel.presenter ? panel.presenter.model : null })
    }
    function statusColor(status) {
        switch (status) {
        case 0: return statusSkin.okColor
        case 1: return statusSkin.warningColor
        case 2: return statusSkin.faultColor
        default: return statusSkin.unknownColor
        }
    }
    function askReset() {
        var host = typeof flyoutFog !== "undefined" && flyoutFog ? flyoutFog : panel
        question = questionComponent.createObject(host, {
            title: qsTr("RESET ALL STATISTICS") + Presentation.translationToken,
            text: qsTr("This action will reset all CAN Error statistics.") + Presentation.translationToken,
            buttonModel: [{ name: qsTr("Cancel") + Presentation.translationToken },
                          { name: qsTr("Ok") + Presentation.translationToken, ActivePath: true,
                            callback: function() { if (panel.presenter) panel.presenter.resetCANStatistics() } }]
        })
    }

    title: presenter ? presenter.title : ""
    system: true
    plusButtonAtLeft: true

    Component.onCompleted: resetPanel()
    onVisibleChanged: if (visible) { resetPanel(); reloadModel() }

    Component {
        id: questionComponent
        MessageBox {}
    }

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
    }
    ListView {
        id: list
        objectName: "healthList"
        anchors.top: separator.bottom
        anchors.bottom: footer.top
        width: parent.width
        clip: true
        model: panel.presenter ? panel.presenter.model : null
        delegate: Item {
            id: row
            readonly property int level: model.level !== undefined ? model.level : 0
            readonly property bool expandable: model.isExpandable === true
            readonly property bool component: model.itemType === IOneLinePresenter.ItemComponent

            objectName: "healthRow" + index
            width: ListView.view.width
            height: panel.treeSkin.rowHeight

            Image {
                id: icon
                x: panel.treeSkin.padding + Math.max(0, row.level - 1) * panel.treeSkin.delegate.indentWidth
                anchors.verticalCenter: parent.verticalCenter
                width: row.expandable ? panel.treeSkin.iconSize : 0
                height: panel.treeSkin.iconSize
                fillMode: Image.PreserveAspectFit
                visible: row.expandable
                source: Skin.imagePath(model.isExpanded === true ? panel.treeSkin.expandedIcon
                                                                 : panel.treeSkin.collapsedIcon)
            }
            Rectangle {
                id: mark
                objectName: "statusMark"
                anchors.left: icon.right
                anchors.leftMargin: visible ? 4 : 0
                anchors.verticalCenter: parent.verticalCenter
                visible: row.level <= 1
                width: visible ? panel.treeSkin.iconSize * 0.75 : 0
                height: width
                radius: width / 2
                color: panel.statusColor(model.status)
            }
            Text {
                textFormat: Text.PlainText
                anchors.left: mark.right
                anchors.leftMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                // A long label stops short of the value column.
                width: valueText.visible ? Math.min(implicitWidth, valueText.x - x - 4) : implicitWidth
                elide: Text.ElideRight
                text: model.name !== undefined ? model.name : ""
                color: panel.treeSkin.delegate.fontColor
                font.pixelSize: panel.treeSkin.delegate.fontSize
                font.family: panel.treeSkin.delegate.fontName
            }
            Text {
                id: valueText
                textFormat: Text.PlainText
                x: panel.valueOffset
                anchors.verticalCenter: parent.verticalCenter
                visible: !row.component
                text: (model.value !== undefined ? model.value : "") + " " + (model.uom !== undefined ? model.uom : "")
                color: panel.treeSkin.delegate.fontColor
                font.pixelSize: panel.treeSkin.delegate.fontSize
                font.family: panel.treeSkin.delegate.fontName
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
    ScrollBar {
        flickable: list
        anchors.top: list.top
        anchors.bottom: list.bottom
        anchors.right: list.right
    }
    Item {
        id: footer
        anchors.bottom: parent.bottom
        width: parent.width
        height: resetButton.height + 2 * panel.treeSkin.padding
        PanelButton {
            id: resetButton
            objectName: "resetStatisticsButton"
            anchors.centerIn: parent
            width: 220
            height: 40
            text: qsTr("Reset All Statistics") + Presentation.translationToken
            onClicked: panel.askReset()
        }
    }
}
