import QtQuick 2.4
import Pelmora 1.0
import "../Panels"

// A screen whose panels export the presenter's records: the export panel
// comes as the right overlay and goes when it is done, cancelled or the
// screen is reset.
PanelScreen {
    id: screen

    property var presenter: null
    readonly property bool exportShown: rightOverlayItem !== null

    function showExport() {
        rightOverlayPanel = exportComponent
    }
    function hideExport() {
        rightOverlayPanel = undefined
    }

    onResetScreen: hideExport()

    Component {
        id: exportComponent
        ExportFilePanel {
            presenter: screen.presenter
            onCancelClicked: screen.hideExport()
            onSaveClicked: screen.hideExport()
        }
    }
}
