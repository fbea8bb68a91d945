import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The meter list of the metering screen. A row click shows the wait
// message first and selects the meter a moment later, so that the message
// is drawn before the selection builds its tables; then the meter's
// sub-meters (with system metering) or its details open.
BasePanel {
    id: panel

    property var presenter: Presentation.meterings
    property bool systemMetering: false
    property bool buttonsHidden: false
    // The clicked row while the wait message is being drawn.
    property int pendingRow: -1
    readonly property alias table: table
    readonly property var listModel: presenter ? presenter.meteringListModel : null
    readonly property var rowSkin: Object.assign({}, Skin.body.listGrid, { rowHeight: 35 })

    signal exportClicked()
    signal exportAllClicked()
    signal settingsRequest()
    signal settingsClose()
    signal subPanelRequested()
    signal detailsRequested()

    function lastRow() {
        return listModel ? listModel.rowCount() - 1 : -1
    }
    function touchRow(row) {
        pendingRow = row
        messageTimer.restart()
    }
    function selectRow(row) {
        if (!presenter)
            return
        presenter.selectedMetering = row
        var model = listModel
        if (!model || typeof model.hasChildren !== "function" || model.hasChildren(row)) {
            if (systemMetering)
                subPanelRequested()
        } else {
            var sub = model.getSubIndexFromIndex(row)
            presenter.selectedSubMetering = sub
            if (sub !== -1)
                detailsRequested()
        }
        waitMessage.close()
    }
    function reset() {
        if (!presenter)
            return
        table.currentIndex = systemMetering ? -1 : 0
        presenter.selectedMetering = systemMetering ? -1 : 0
    }

    title: qsTr("METERING") + Presentation.translationToken
    onResetPanel: reset()
    subHeaderComponent: Component {
        Row {
            spacing: 6
            visible: !panel.buttonsHidden
            PanelButton {
                objectName: "exportButton"
                width: 90
                height: Skin.body.panel.header.buttonSize
                visible: Presentation.shell.exportSupported
                text: qsTr("Export") + Presentation.translationToken
                onClicked: panel.exportClicked()
            }
            PanelButton {
                objectName: "exportAllButton"
                width: 110
                height: Skin.body.panel.header.buttonSize
                visible: panel.presenter !== null && panel.presenter.exportAllSupported === true
                text: qsTr("Export All") + Presentation.translationToken
                onClicked: panel.exportAllClicked()
            }
        }
    }

    Timer {
        id: messageTimer
        interval: 1
        onTriggered: {
            waitMessage.open(qsTr("Please Wait"), qsTr("Please wait..."))
            selectTimer.restart()
        }
    }
    Timer {
        id: selectTimer
        interval: 1
        onTriggered: {
            var row = panel.pendingRow
            panel.pendingRow = -1
            if (row >= 0)
                panel.selectRow(row)
        }
    }
    Connections {
        target: panel.presenter
        function onSelectedMeteringChanged() {
            table.currentIndex = panel.presenter.selectedMetering
            if (panel.presenter.selectedMetering !== panel.lastRow())
                panel.settingsClose()
        }
        function onSettingsRequest() { panel.settingsRequest() }
    }

    TableGrid {
        id: table
        objectName: "meteringTable"
        anchors.fill: parent
        model: panel.listModel
        skin: panel.rowSkin
        headerSkin: Skin.body.listGrid.headerMedium
        headerHeight: panel.systemMetering ? headerSkin.height : 0
        sortingEnabled: false
        sectionSizes: panel.presenter ? panel.presenter.sectionSizes : []
        firstRowHeaderSectionSizes: panel.presenter && panel.presenter.firstRowHeaderSectionSizes
                                    ? panel.presenter.firstRowHeaderSectionSizes : []
        cacheBuffer: 3000
        currentIndex: -1
        delegate: StateFirstColumnListDelegate {
            stateSupported: true
            fontPixelSize: Skin.body.listGrid.delegate.fontSizeMedium
            onClicked: panel.touchRow(rowIndex)
        }
    }

    // The wait message of the work above; it goes with this item.
    WaitMessage {
        id: waitMessage
    }
}
