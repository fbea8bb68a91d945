import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The list of diagnostics items. Loading an item can take a while (a tree
// is built from the unit's records), so a wait message is shown first and
// the selection follows a moment later; the new model ends the wait.
Panel {
    id: panel

    property var presenter: Presentation.diagnostics
    // The row that becomes the selected item once the wait message shows.
    property int pendingRow: -1

    signal resetPanel()
    signal downloadClicked()

    function touchRow(row) {
        if (!presenter)
            return
        if (row !== presenter.selectedItem) {
            waitMessage.open(qsTr("Please Wait"), qsTr("Loading Settings..."))
        }
        pendingRow = row
        selectTimer.restart()
    }

    title: qsTr("DIAGNOSTICS") + Presentation.translationToken
    system: true
    plusButtonAtLeft: true
    subHeaderComponent: Component {
        PanelButton {
            objectName: "exportAllButton"
            width: 140
            height: Skin.body.panel.header.buttonSize
            text: qsTr("Export All") + Presentation.translationToken
            visible: Presentation.shell.exportSupported
            onClicked: panel.downloadClicked()
        }
    }

    Component.onCompleted: resetPanel()
    onVisibleChanged: if (visible) resetPanel()
    onResetPanel: {
        table.currentIndex = 0
        if (presenter)
            presenter.selectedItem = 0
    }

    Timer {
        id: selectTimer
        interval: 1
        onTriggered: {
            if (panel.presenter && panel.pendingRow >= 0)
                panel.presenter.selectedItem = panel.pendingRow
            panel.pendingRow = -1
        }
    }

    Connections {
        target: panel.presenter
        function onSelectedItemChanged() { table.currentIndex = panel.presenter.selectedItem }
        function onModelChanged() { waitMessage.close() }
    }

    TableGrid {
        id: table
        objectName: "itemTable"
        anchors.fill: parent
        model: panel.presenter ? panel.presenter.items : null
        sectionSizes: [-1]
        headerHeight: 0
        sortingEnabled: false
        currentIndex: 0
        delegate: TableDelegate {
            onClicked: panel.touchRow(rowIndex)
        }
    }

    // The wait message of the work above; it goes with this item.
    WaitMessage {
        id: waitMessage
    }
}
