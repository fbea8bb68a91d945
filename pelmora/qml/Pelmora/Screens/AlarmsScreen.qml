import QtQuick 2.4
import QelSkin 1.0
import Pelmora 1.0
import "../Panels"

// The alarm list. A touch that leaves alarms selected shows their details
// beside the list; the filter and troubleshooting panels open over the
// right side, the fault reset question over the whole screen.
PanelScreen {
    id: screen

    property var listPresenter: Presentation.alarmListPanel
    property var detailsPresenter: Presentation.alarmDetailsPanel
    // The fault reset question (a file or a component), closed when it is
    // accepted or rejected.
    property var resetFaultPanel: Qt.resolvedUrl("../Panels/ResetFaultPanel.qml")

    function showDetails() {
        if (!listPresenter || listPresenter.selection.length === 0) {
            closeDetails()
            return
        }
        secondPanel = detailsComponent
        panelCount = 2
    }
    function closeDetails() {
        secondPanel = undefined
        panelCount = 1
    }
    // The details go once no alarm is left selected. Checked after the
    // current call, which may select again (a cleared alarm's details
    // select the first row) and which may be the details panel's own.
    function followSelection() {
        if (!listPresenter || listPresenter.selection.length === 0)
            closeDetails()
    }
    function closeOverlays() {
        rightOverlayPanel = undefined
        fullScreenOverlayPanel = undefined
    }

    primaryPanel: Component { AlarmsPanel {} }
    onResetScreen: {
        closeOverlays()
        closeDetails()
    }
    // The details beside the list acknowledge and clear: they go too.
    onClosingForRoleDrop: {
        if (listPresenter)
            listPresenter.clearSelection()
        closeDetails()
    }

    Component {
        id: detailsComponent
        AlarmDetailsPanel { isOverlay: false }
    }
    Component {
        id: filterComponent
        AlarmFilterPanel {}
    }
    Component {
        id: troubleshootComponent
        TroubleshootAlarm {}
    }

    Connections {
        target: screen.listPresenter
        function onSelectedAlarmChanged(index) {
            if (!screen.detailsPresenter)
                return
            screen.detailsPresenter.selectedAlarm = index
            screen.detailsPresenter.selection = screen.listPresenter.selection
            if (screen.listPresenter.selection.length === 0)
                Qt.callLater(screen.followSelection)
        }
    }
    Connections {
        target: screen.primaryPanelItem
        ignoreUnknownSignals: true
        function onClicked() { screen.showDetails() }
        function onResetFault() { screen.fullScreenOverlayPanel = screen.resetFaultPanel }
        function onFilterAlarms() { screen.rightOverlayPanel = filterComponent }
    }
    Connections {
        target: screen.secondPanelItem
        ignoreUnknownSignals: true
        function onCloseButtonClicked() { Qt.callLater(screen.closeDetails) }
        function onTroubleshootRequest() { screen.rightOverlayPanel = troubleshootComponent }
    }
    Connections {
        target: screen.rightOverlayItem
        ignoreUnknownSignals: true
        function onCloseButtonClicked() { screen.rightOverlayPanel = undefined }
    }
    Connections {
        target: screen.fullScreenOverlayItem
        ignoreUnknownSignals: true
        function onAccepted() { screen.fullScreenOverlayPanel = undefined }
        function onRejected() { screen.fullScreenOverlayPanel = undefined }
    }
}
