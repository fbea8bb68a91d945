import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import "../Util"

// The active alarms: a sideways-scrolling table over the presenter's
// active-alarm view. The view sorts itself by its key lists, so the grid
// passes header sort requests on instead of sorting its own proxy; view
// rows are turned into alarm table rows before anything is selected.
BasePanel {
    id: panel

    property var presenter: Presentation.alarmListPanel
    property var detailsPresenter: Presentation.alarmDetailsPanel
    readonly property int userRole: Presentation.shell ? Presentation.shell.userRole : 0
    readonly property bool resetFaultVisible: !!Presentation.shell
                                              && userRole >= Presentation.shell.roleFor(IShellPresenter.ResetFaults)
                                              && !!presenter && presenter.latchingSupported
    readonly property bool resetFaultEnabled: !!presenter && presenter.resetFaultActive
    readonly property var activeView: presenter ? presenter.activeAlarmListModel : null
    readonly property alias table: table

    signal clicked()
    signal resetFault()
    signal filterAlarms()

    function sum(list) {
        var total = 0
        for (var i = 0; list && i < list.length; ++i)
            total += Math.max(0, list[i])
        return total
    }
    function tableRow(viewRow) {
        return activeView && viewRow >= 0 ? activeView.sourceRow(viewRow) : -1
    }
    // A touch on a view row: selects its alarm, or drops the selection when
    // the alarm was the selected one.
    function touchRow(viewRow) {
        if (!presenter)
            return
        var row = tableRow(viewRow)
        if (row !== presenter.selectedAlarm) {
            presenter.unselectAlarm(presenter.selectedAlarm)
            presenter.selectAlarm(row)
        } else {
            presenter.selectAlarm(-1)
            table.currentIndex = -1
            table.deselectAll()
        }
        clicked()
    }
    function selectFirstRow() {
        if (!presenter)
            return
        table.currentIndex = table.count > 0 ? 0 : -1
        presenter.setSelectedAlarms(table.count > 0 ? [tableRow(0)] : [])
    }
    function clearTableSelection() {
        table.currentIndex = -1
        table.deselectAll()
    }
    // The highlighted row is the selected alarm's, wherever the view's
    // order has put it, and none once the selection is dropped, whoever
    // dropped it (the details' Close, a role drop).
    function followSelectedAlarm() {
        if (!presenter || !activeView)
            return
        var alarm = presenter.selectedAlarm
        var row = alarm >= 0 ? activeView.proxyRow(alarm) : -1
        if (row < 0)
            clearTableSelection()
        else
            table.currentIndex = row
    }

    title: qsTr("EVENTS") + Presentation.translationToken
    preTitleHeaderComponent: Component {
        EventCounter {
            objectName: "activeFaultCounter"
            height: 17
            visible: !!panel.presenter && panel.presenter.showActiveFaultCount
                     && panel.presenter.activeFaultCount > 0
            eventCount: panel.presenter ? panel.presenter.activeFaultCount : 0
        }
    }
    subHeaderComponent: Component {
        HeaderButtons {
            host: panel
            PanelButton {
                objectName: "resetFaultButton"
                height: Skin.body.panel.header.buttonSize
                visible: panel.resetFaultVisible
                enabled: panel.resetFaultEnabled
                readonly property var look: Skin.drawer.alarmPane.resetFaultButton
                backgroundColor: enabled ? look.color : skin.color
                textColor: enabled ? look.fontColor : skin.fontColor
                border.color: enabled ? look.borderColor : skin.borderColor
                text: qsTr("Reset Fault") + Presentation.translationToken
                onClicked: panel.resetFault()
            }
            PanelButton {
                objectName: "silenceButton"
                height: Skin.body.panel.header.buttonSize
                text: qsTr("Silence") + Presentation.translationToken
                onClicked: if (panel.presenter) panel.presenter.silenceAlarms()
            }
            PanelButton {
                objectName: "filterButton"
                height: Skin.body.panel.header.buttonSize
                text: qsTr("Filter") + Presentation.translationToken
                onClicked: panel.filterAlarms()
            }
        }
    }

    onPresenterChanged: if (presenter) presenter.alarmListSectionSizes = Skin.drawer.alarmPane.sectionSizes
    Component.onCompleted: if (presenter) presenter.alarmListSectionSizes = Skin.drawer.alarmPane.sectionSizes

    Connections {
        target: panel.activeView
        ignoreUnknownSignals: true
        // A sort moves the alarms to other view rows; the grid lays its
        // rows out again first.
        function onLayoutChanged() { Qt.callLater(panel.followSelectedAlarm) }
    }
    Connections {
        target: panel.presenter
        ignoreUnknownSignals: true
        function onSelectedAlarmChanged() { panel.followSelectedAlarm() }
    }
    Connections {
        target: panel.detailsPresenter
        ignoreUnknownSignals: true
        function onAlarmsCleared() { panel.selectFirstRow() }
        function onAlarmsAcknowledged() { panel.selectFirstRow() }
    }

    Flickable {
        id: scroller
        objectName: "alarmScroller"
        anchors.fill: parent
        clip: true
        contentWidth: table.width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        interactive: contentWidth > width
        boundsBehavior: Flickable.StopAtBounds

        TableGrid {
            id: table
            objectName: "alarmTable"

            readonly property var firstRowSizes: panel.presenter ? panel.presenter.alarmListSectionSizes : []
            readonly property var secondRowSizes: panel.presenter ? panel.presenter.alarmListDoubleRowSectionSizes
                                                                  : []
            readonly property bool doubleRows: !!secondRowSizes && secondRowSizes.length > 0

            // The active-alarm view orders itself by its key lists; the
            // grid's own proxy keeps the view's order.
            function handleSortRequest(column, ascending) {
                sortingColumn = column
                sortingAscending = ascending
                sortRequested(column, ascending)
            }

            width: Math.max(panel.sum(firstRowSizes), scroller.width)
            height: scroller.height
            model: panel.activeView
            sortingEnabled: true
            sortingColumn: 3
            sortingAscending: true
            deSelectEnabled: true
            currentIndex: -1
            sectionSizes: firstRowSizes
            doubleRowSectionSizes: doubleRows ? secondRowSizes : undefined
            delegate: AlarmListDelegate {
                doubleRowSelectionEnabled: table.doubleRows
                clippedRowSelectionEnabled: !table.doubleRows
                onClicked: panel.touchRow(index)
            }

            onSortRequested: if (panel.activeView) panel.activeView.sort(column, ascending ? 1 : 0)
            onModelChanged: {
                if (!panel.presenter)
                    return
                panel.presenter.clearSelection()
                panel.presenter.selectAlarm(-1)
            }
            Component.onCompleted: {
                if (panel.activeView)
                    panel.activeView.sort(3, Qt.AscendingOrder)
                if (!panel.presenter)
                    return
                if (panel.isOnStatusScreen) {
                    panel.presenter.clearSelection()
                    panel.clearTableSelection()
                } else if (panel.presenter.selectedAlarm < 0) {
                    panel.presenter.selectAlarm(-1)
                }
            }
        }
    }
}
