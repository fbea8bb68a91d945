import QtQuick 2.4
import Pelmora 1.0
import "../Panels"

// The event log; exporting and filtering open over the right side.
PanelScreen {
    id: screen

    property var presenter: Presentation.eventLog

    primaryPanel: Component { EventLogPanel { presenter: screen.presenter } }
    onResetScreen: {
        rightOverlayPanel = undefined
        secondPanel = undefined
    }

    Component {
        id: exportComponent
        ExportFilePanel { presenter: screen.presenter }
    }
    Component {
        id: filterComponent
        FilterPanel { presenter: screen.presenter }
    }

    Connections {
        target: screen.primaryPanelItem
        ignoreUnknownSignals: true
        function onDownloadClicked() { screen.rightOverlayPanel = exportComponent }
        function onFilterEvents() { screen.rightOverlayPanel = filterComponent }
    }
    Connections {
        target: screen.rightOverlayItem
        ignoreUnknownSignals: true
        function onCancelClicked() { screen.rightOverlayPanel = undefined }
        function onSaveClicked() { screen.rightOverlayPanel = undefined }
        function onCloseButtonClicked() { screen.rightOverlayPanel = undefined }
    }
}
