import QtQuick 2.4
import Pelmora 1.0
import "../Panels"

// The battery readings: the list on the left, the chosen reading on the
// right. The cycle monitor's records may cover the whole screen, and their
// export comes over them on the right.
PanelScreen {
    id: screen

    property var presenter: Presentation.batteryReadings
    property bool exportRequested: false
    readonly property bool timeRemainingShown: presenter !== null && presenter !== undefined
                                               && presenter.selectedReading === IBatteryReadingsPresenter.BatteryTimeRemaining

    function showExport() {
        exportRequested = true
        rightOverlayPanel = exportComponent
    }
    function hideExport() {
        exportRequested = false
        rightOverlayPanel = undefined
    }

    state: exportRequested ? "ExportData" : timeRemainingShown ? "BatteryTimeRemainig" : "BatteryCycleMonitor"
    states: [
        State {
            name: "ExportData"
            PropertyChanges { target: screen; panelCount: 1; primaryPanel: allRecordsComponent; secondPanel: undefined }
        },
        State {
            name: "BatteryCycleMonitor"
            PropertyChanges { target: screen; panelCount: 2; primaryPanel: readingComponent; secondPanel: cycleComponent }
        },
        State {
            name: "BatteryTimeRemainig"
            PropertyChanges { target: screen; panelCount: 2; primaryPanel: readingComponent; secondPanel: timeComponent }
        }
    ]
    fullScreenOverlayPanel: presenter && presenter.allCycleRecordsVisible && !exportRequested ? allRecordsComponent
                                                                                              : undefined

    Component.onCompleted: if (presenter) presenter.allCycleRecordsVisible = false
    onResetScreen: {
        hideExport()
        if (presenter) {
            presenter.allCycleRecordsVisible = false
            presenter.selectedReading = IBatteryReadingsPresenter.BatteryCycleMonitor
        }
    }

    Component {
        id: readingComponent
        BatteryReadingPanel { presenter: screen.presenter }
    }
    Component {
        id: cycleComponent
        BatteryCycleMonitorPanel {
            presenter: screen.presenter
            onAllRecordsClicked: if (screen.presenter) screen.presenter.allCycleRecordsVisible = true
        }
    }
    Component {
        id: timeComponent
        BatteryTimeRemainingPanel { presenter: screen.presenter }
    }
    Component {
        id: allRecordsComponent
        BatteryCycleMonitorAllRecordsPanel {
            presenter: screen.presenter
            onExportClicked: screen.showExport()
            onCloseClicked: if (screen.presenter) screen.presenter.allCycleRecordsVisible = false
        }
    }
    Component {
        id: exportComponent
        ExportFilePanel {
            presenter: screen.presenter
            onCancelClicked: screen.hideExport()
            onSaveClicked: screen.hideExport()
        }
    }
}
