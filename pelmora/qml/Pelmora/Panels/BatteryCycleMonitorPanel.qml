import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// A summary of the battery's discharge cycles; "All Records" opens them all.
BasePanel {
    id: panel

    property var presenter: Presentation.batteryReadings
    readonly property alias table: table

    signal allRecordsClicked()

    title: qsTr("BATTERY CYCLE MONITOR") + Presentation.translationToken

    Flickable {
        id: flickable
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        anchors.margins: Skin.body.panel.padding
        clip: true
        contentWidth: Math.max(width, 360)
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        TableGrid {
            id: table
            objectName: "summaryTable"
            width: flickable.contentWidth
            height: flickable.height
            model: panel.presenter ? panel.presenter.batteryCycleSummaryModel : null
            sectionSizes: [230, 130]
            sortingEnabled: false
            currentIndex: -1
        }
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
        height: Skin.body.panel.header.buttonSize
        PanelButton {
            objectName: "allRecordsButton"
            width: 120
            height: parent.height
            visible: !panel.isOnStatusScreen
            text: qsTr("All Records") + Presentation.translationToken
            onClicked: panel.allRecordsClicked()
        }
    }
}
