import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The battery readings to choose from.
BasePanel {
    id: panel

    property var presenter: Presentation.batteryReadings
    readonly property alias table: table

    function currentRow() {
        return presenter ? presenter.readingToReadingListRow(presenter.selectedReading) : 0
    }

    title: qsTr("BATTERY RUN TIME") + Presentation.translationToken

    onResetPanel: table.currentIndex = currentRow()

    Connections {
        target: panel.presenter
        ignoreUnknownSignals: true
        function onSelectedReadingChanged() { table.currentIndex = panel.currentRow() }
    }

    TableGrid {
        id: table
        objectName: "readingTable"
        anchors.fill: parent
        anchors.margins: Skin.body.panel.padding
        model: panel.presenter ? panel.presenter.batteryReadingListModel : null
        headerHeight: 0
        sectionSizes: [-1]
        sortingEnabled: false
        delegate: TableDelegate {
            onClicked: if (panel.presenter) panel.presenter.selectedReading = panel.presenter.readingListRowToReading(rowIndex)
        }
    }
}
