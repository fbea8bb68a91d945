import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The boards of the unit, the display board first.
BasePanel {
    id: panel

    property var presenter: Presentation.initBoards
    readonly property alias table: table

    title: qsTr("Communicating Boards") + Presentation.translationToken

    onResetPanel: {
        table.currentIndex = 0
        if (presenter)
            presenter.selectedItem = 0
    }

    Connections {
        target: panel.presenter
        ignoreUnknownSignals: true
        function onSelectedItemChanged() { table.currentIndex = panel.presenter.selectedItem }
        // Removing the rows moves the list's current row on its own.
        function onBoardListChanged() { table.currentIndex = panel.presenter.selectedItem }
    }

    TableGrid {
        id: table
        objectName: "boardTable"
        anchors.fill: parent
        anchors.margins: Skin.body.panel.padding
        model: panel.presenter ? panel.presenter.boardList : null
        headerHeight: 0
        sectionSizes: [-1]
        sortingEnabled: false
        delegate: TableDelegate {
            onClicked: if (panel.presenter) panel.presenter.selectedItem = rowIndex
        }
    }
}
