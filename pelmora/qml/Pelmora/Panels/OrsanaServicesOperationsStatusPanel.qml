import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The link's status rows, read again every second while shown.
BasePanel {
    id: panel

    property var presenter: Presentation.orsanaServicesOperations
    readonly property alias table: table
    readonly property alias refreshTimer: refreshTimer

    title: qsTr("STATUS") + Presentation.translationToken

    Timer {
        id: refreshTimer
        interval: 1000
        repeat: true
        running: panel.visible && panel.presenter !== null && panel.presenter !== undefined
        onTriggered: panel.presenter.update()
    }

    TableGrid {
        id: table
        objectName: "statusTable"
        anchors.fill: parent
        anchors.margins: Skin.body.panel.padding
        model: panel.presenter ? panel.presenter.statusModel : null
        headerHeight: 0
        sectionSizes: [width / 2 - 30, -1]
        sortingEnabled: false
        currentIndex: -1
        delegate: TableDelegate {
            height: Skin.body.propertyBrowser.rowHeight
            readonly: true
            selectionEnabled: false
            gridLinesVisible: false
        }
    }
}
