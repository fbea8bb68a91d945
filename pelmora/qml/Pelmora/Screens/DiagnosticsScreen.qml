import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import "../Panels"

// The diagnostics screen: the item list on the left, the selected item's
// panel on the right (made again whenever the item's panel changes), and
// the export panel over the right side while the user exports.
Item {
    id: screen

    property var presenter: Presentation.diagnostics
    // Where the export panel comes from; it is opened over the right side.
    property url exportPanelSource: Qt.resolvedUrl("../Panels/ExportFilePanel.qml")
    readonly property real spacing: Skin.body.panel.padding
    readonly property alias itemPanel: itemLoader.item
    readonly property alias exportPanel: exportLoader.item

    signal resetScreen()

    function openExport() {
        exportLoader.setSource(exportPanelSource, { presenter: presenter })
    }
    function closeExport() {
        exportLoader.source = ""
    }

    onResetScreen: {
        closeExport()
        listPanel.resetPanel()
    }

    DiagnosticsPanel {
        id: listPanel
        objectName: "diagnosticsPanel"
        x: screen.spacing
        y: screen.spacing
        width: (screen.width - 3 * screen.spacing) / 3
        height: screen.height - 2 * screen.spacing
        presenter: screen.presenter
        onDownloadClicked: screen.openExport()
    }
    Loader {
        id: itemLoader
        objectName: "itemPanel"
        x: listPanel.x + listPanel.width + screen.spacing
        y: screen.spacing
        width: screen.width - x - screen.spacing
        height: screen.height - 2 * screen.spacing
        source: screen.presenter ? screen.presenter.item : ""
    }
    Loader {
        id: exportLoader
        objectName: "exportOverlay"
        anchors.fill: itemLoader
        z: 10
    }
    Connections {
        target: exportLoader.item
        ignoreUnknownSignals: true
        function onCancelClicked() { screen.closeExport() }
        function onSaveClicked() { screen.closeExport() }
    }
}
