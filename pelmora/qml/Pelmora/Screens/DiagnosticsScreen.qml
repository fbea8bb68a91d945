import QtQuick 2.4
import Pelmora 1.0
import "../Panels"

// The diagnostics items on the left, the selected item's panel on the right
// (made again whenever the item's panel changes), and the export panel over
// the right side while the user exports.
PanelScreen {
    id: screen

    property var presenter: Presentation.diagnostics
    readonly property Item listPanel: primaryPanelItem
    readonly property Item itemPanel: secondPanelItem
    readonly property Item exportPanel: rightOverlayItem

    function openExport() {
        rightOverlayPanel = exportComponent
    }
    function closeExport() {
        rightOverlayPanel = undefined
    }

    panelCount: 2
    primaryPanel: Component {
        DiagnosticsPanel {
            objectName: "diagnosticsPanel"
            presenter: screen.presenter
            onDownloadClicked: screen.openExport()
        }
    }
    secondPanel: presenter ? presenter.item : ""

    onResetScreen: {
        closeExport()
        if (listPanel)
            listPanel.resetPanel()
    }

    Component {
        id: exportComponent
        ExportFilePanel { presenter: screen.presenter }
    }
    Connections {
        target: screen.exportPanel
        ignoreUnknownSignals: true
        function onCancelClicked() { screen.closeExport() }
        function onSaveClicked() { screen.closeExport() }
    }
}
