import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The battery operations.
BasePanel {
    id: panel

    property var presenter: Presentation.batteryOperations
    readonly property alias table: table

    title: qsTr("BATTERY OPERATIONS") + Presentation.translationToken

    onResetPanel: {
        table.currentIndex = 0
        if (presenter)
            presenter.selectedOperation = 0
    }

    Connections {
        target: panel.presenter
        ignoreUnknownSignals: true
        function onSelectedOperationChanged() { table.currentIndex = panel.presenter.selectedOperation }
    }

    TableGrid {
        id: table
        objectName: "operationTable"
        anchors.fill: parent
        anchors.margins: Skin.body.panel.padding
        model: panel.presenter ? panel.presenter.operationListModel : null
        headerHeight: 0
        sectionSizes: [-1]
        sortingEnabled: false
        currentIndex: 0
        delegate: TableDelegate {
            onClicked: if (panel.presenter) panel.presenter.selectedOperation = rowIndex
        }
    }
}
