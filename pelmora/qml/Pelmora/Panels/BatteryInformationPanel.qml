import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The battery report: sections of name and value rows, each under its own
// header, scrolled both ways. "Close" rejects the panel.
BasePanel {
    id: panel

    property var presenter: Presentation.batteryInformationPanel
    readonly property alias sections: sectionRepeater

    signal reject()

    title: qsTr("BATTERY REPORT") + Presentation.translationToken

    Flickable {
        id: flickable
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        anchors.margins: Skin.body.panel.padding
        clip: true
        contentWidth: Math.max(350, width)
        contentHeight: sectionColumn.height
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: sectionColumn
            width: 350
            Repeater {
                id: sectionRepeater
                model: panel.presenter ? panel.presenter.modelCounts : 0
                Column {
                    readonly property string headerText: panel.presenter.header(index) + Presentation.translationToken
                    width: 350
                    Item {
                        width: parent.width
                        height: 50
                        visible: panel.presenter.header(index) !== ""
                        Header1Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: parent.parent.headerText
                        }
                    }
                    TableGrid {
                        objectName: "section" + index
                        width: parent.width
                        height: panel.presenter.sectionHeight(index)
                        model: panel.presenter.model(index)
                        headerHeight: 0
                        sectionSizes: [150, 200]
                        sortingEnabled: false
                        interactive: false
                        currentIndex: -1
                        delegate: TableDelegate {
                            height: 25
                            readonly: true
                            selectionEnabled: false
                            gridLinesVisible: false
                        }
                    }
                    Separator {
                        isVertical: false
                        width: parent.width
                        visible: index + 1 < sectionRepeater.count
                    }
                }
            }
        }
    }
    ScrollBar {
        flickable: flickable
        anchors.top: flickable.top
        anchors.bottom: flickable.bottom
        anchors.right: flickable.right
    }
    ScrollBar {
        flickable: flickable
        orientation: Qt.Horizontal
        anchors.left: flickable.left
        anchors.right: flickable.right
        anchors.bottom: flickable.bottom
    }

    Row {
        id: footer
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Skin.body.panel.padding
        PanelButton {
            objectName: "closeButton"
            width: 70
            skin: Skin.body.activePanelButton
            text: qsTr("Close") + Presentation.translationToken
            onClicked: panel.reject()
        }
    }
}
