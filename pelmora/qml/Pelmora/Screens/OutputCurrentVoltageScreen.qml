import QtQuick 2.4
import Pelmora 1.0
import "../Panels"

// The output waveform; its export panel opens over the right half.
PanelScreen {
    id: screen

    function openExport() {
        rightOverlayPanel = exportComponent
    }
    function closeExport() {
        rightOverlayPanel = undefined
    }

    panelCount: 1
    primaryPanel: Component {
        OutputCurrentVoltagePanel {
            onExportClicked: screen.openExport()
        }
    }
    onResetScreen: closeExport()

    Component {
        id: exportComponent
        ExportFilePanel {
            presenter: Presentation.output
            onCancelClicked: screen.closeExport()
            onSaveClicked: screen.closeExport()
        }
    }
}
