import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import "../Screens"

// The sub-meters of the selected meter (the board and its breakers), an
// overlay of the fly-out layer. A row click selects the sub-meter after the
// wait message is drawn; a selected sub-meter opens its details on top.
Panel {
    id: panel

    property var presenter: Presentation.meterings
    property bool hidden: false
    property int pendingRow: -1
    property Item detailsPanel: null
    property Item exportScreen: null
    readonly property alias table: table
    readonly property var subModel: presenter ? presenter.meteringSubListModel : null
    readonly property var rowSkin: Object.assign({}, Skin.body.listGrid, { rowHeight: 35 })

    signal close()

    function hide() {
        if (hidden)
            return
        hidden = true
        closeDetails()
        if (presenter)
            presenter.selectedMetering = -1
        table.currentIndex = -1
        close()
        parent = null
        visible = false
        destroy()
    }
    function touchRow(row) {
        pendingRow = row
        messageTimer.restart()
    }
    function openDetails() {
        if (detailsPanel)
            return
        detailsPanel = detailsComponent.createObject(panel.parent ? panel.parent : panel)
    }
    function closeDetails() {
        if (detailsPanel)
            detailsPanel.hide()
        detailsPanel = null
    }
    function openExport() {
        // The sub table, whatever an earlier "Export All" left set.
        if (presenter)
            presenter.setExportAll(false)
        if (!exportScreen)
            exportScreen = exportScreenComponent.createObject(panel.parent ? panel.parent : panel)
    }
    function closeExport() {
        if (exportScreen)
            exportScreen.destroy()
        exportScreen = null
    }

    isOverlay: true
    system: true
    Component.onCompleted: title = presenter ? presenter.selectedMeteringName() : ""
    Component.onDestruction: {
        if (!hidden && presenter) {
            presenter.selectedMetering = -1
            close()
        }
    }
    subHeaderComponent: Component {
        PanelButton {
            objectName: "subExportButton"
            width: 90
            height: Skin.body.panel.header.buttonSize
            visible: Presentation.shell.exportSupported
            text: qsTr("Export") + Presentation.translationToken
            onClicked: panel.openExport()
        }
    }

    BaseButton {
        objectName: "closeSubPanelButton"
        parent: panel.header
        anchors.right: parent.right
        anchors.rightMargin: Skin.body.panel.header.padding
        anchors.verticalCenter: parent.verticalCenter
        width: Skin.body.panel.header.buttonSize
        height: width
        image: Skin.imagePath("CloseButton.png")
        onClicked: panel.hide()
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
            if (row >= 0 && panel.presenter && panel.subModel)
                panel.presenter.selectedSubMetering = panel.subModel.getSubIndexFromIndex(row)
            waitMessage.close()
        }
    }
    Connections {
        target: panel.presenter
        function onSelectedSubMeteringChanged() {
            if (panel.presenter.selectedSubMetering !== -1)
                panel.openDetails()
        }
    }
    Component {
        id: detailsComponent
        MeteringDetailsPanel {
            anchors.fill: parent
            presenter: panel.presenter
            onClosed: {
                panel.detailsPanel = null
                table.currentIndex = -1
            }
        }
    }
    Component {
        id: exportScreenComponent
        PanelScreen {
            id: exportHolder
            anchors.fill: parent
            rightOverlayPanel: Component {
                ExportFilePanel {
                    presenter: panel.presenter
                    onCancelClicked: panel.closeExport()
                    onSaveClicked: panel.closeExport()
                }
            }
        }
    }

    TableGrid {
        id: table
        objectName: "subMeteringTable"
        anchors.fill: parent
        model: panel.subModel
        skin: panel.rowSkin
        headerSkin: Skin.body.listGrid.headerMedium
        sortingEnabled: false
        sectionSizes: panel.presenter ? panel.presenter.subSectionSizes : []
        firstRowHeaderSectionSizes: panel.presenter && panel.presenter.firstRowHeaderSubSectionSizes
                                    ? panel.presenter.firstRowHeaderSubSectionSizes : []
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
