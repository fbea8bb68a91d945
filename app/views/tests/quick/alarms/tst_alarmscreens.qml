import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The alarm screens over the program's alarm presenters: selecting through
// the sorted view, what an observer may not do, and the filter's order of
// calls. Six alarms: "A Panel" first (table row 5, the oldest), then five
// of "B Panel"; sorted by component, view row 0 is table row 5.
TestCase {
    id: testCase
    name: "AlarmScreens"
    when: windowShown
    visible: true
    width: Skin.body.width
    height: Skin.body.height

    readonly property var list: Presentation.alarmListPanel
    readonly property var details: Presentation.alarmDetailsPanel
    property var screenComponent: Qt.createComponent("qrc:/Pelmora/Screens/AlarmsScreen.qml")
    property var filterComponent: Qt.createComponent("qrc:/Pelmora/Panels/AlarmFilterPanel.qml")
    property var detailsComponent: Qt.createComponent("qrc:/Pelmora/Panels/AlarmDetailsPanel.qml")

    // The screen area's background, which the panels leave visible.
    Rectangle {
        id: backdrop
        anchors.fill: parent
        color: Skin.body.color
    }
    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
        z: 99
    }
    // Stands in for the fault reset question, which answers by signals.
    Component {
        id: resetFaultStandIn
        BasePanel {
            objectName: "resetFaultStandIn"
            signal accepted()
            signal rejected()
        }
    }

    function createScreen() {
        compare(screenComponent.status, Component.Ready, screenComponent.errorString())
        var screen = createTemporaryObject(screenComponent, backdrop,
                                           { width: testCase.width, height: testCase.height })
        screen.resetFaultPanel = resetFaultStandIn
        waitForRendering(screen)
        return screen
    }
    function alarmTable(screen) {
        return findChild(screen.primaryPanelItem, "alarmTable")
    }
    // A list property as a plain array.
    function array(list) {
        var result = []
        for (var i = 0; i < list.length; ++i)
            result.push(list[i])
        return result
    }
    function viewRow(table, row) {
        var view = table.listView
        for (var i = 0; i < view.contentItem.children.length; ++i) {
            var child = view.contentItem.children[i]
            if (child.rowIndex === row)
                return child
        }
        return null
    }
    function clickViewRow(table, row) {
        var item = viewRow(table, row)
        verify(item !== null, "no delegate for view row " + row)
        mouseClick(item, 5, 5)
    }
    function visibleButton(root, name) {
        var button = findChild(root, name)
        return button !== null && button.visible
    }

    function init() {
        fixture.setUserRole(IShellPresenter.OperatorRole)
        fixture.setLatching(true)
        fixture.removeAllAlarms()
        fixture.addAlarm(5, "A Panel", 101)
        for (var code = 101; code <= 105; ++code)
            fixture.addAlarm(7, "B Panel", code)
        fixture.refreshAlarms()
        list.clearSelection()
        for (var s = 0; s < list.severityFiltersCount; ++s)
            list.setSeverityFilter(s, true)
        for (var c = 0; c < list.componentFiltersCount; ++c)
            list.setComponentFilter(c, true)
        list.completeFilterChange()
    }
    function cleanup() {
        Presentation.shell.setScreenSupported(IShellPresenter.Thresholds, false)
        for (var i = flyoutFog.children.length - 1; i >= 2; --i)
            flyoutFog.children[i].destroy()
        list.clearSelection()
        wait(0)
    }

    function test_selecting_through_the_sorted_view() {
        var screen = createScreen()
        var table = alarmTable(screen)
        compare(list.alarmCount, 6)
        compare(list.activeAlarmCount, 6)
        tryCompare(table, "count", 6)
        compare(list.activeAlarmListModel.sourceRow(0), 5)
        // Rows show the alarm table's severity, a fault for event 101.
        var icon = findChild(findChild(viewRow(table, 0), "cell1"), "severityIcon")
        compare(String(icon.source), Skin.imagePath(Skin.drawer.alarmPane.listGrid.critical))

        clickViewRow(table, 0)
        compare(list.selectedAlarm, 5)
        compare(array(list.selection), [5])
        compare(details.selectedAlarm, 5)
        compare(array(details.selection), [5])
        var selected = list.selectedAlarmListModel
        compare(selected.rowCount(), 1)
        compare(selected.data(selected.index(0, 3)), "A Panel")
        // The details panel shows beside the list.
        compare(screen.panelCount, 2)
        verify(screen.secondPanelItem !== null)

        // Touching it again drops the selection.
        clickViewRow(table, 0)
        compare(list.selectedAlarm, -1)
        compare(array(list.selection), [])
        tryCompare(screen, "panelCount", 1)

        // Another row replaces the selection.
        clickViewRow(table, 0)
        compare(list.selectedAlarm, 5)
        clickViewRow(table, 1)
        compare(array(list.selection), [list.activeAlarmListModel.sourceRow(1)])

        // Touching the selected alarm again drops the selection.
        clickViewRow(table, 1)
        compare(list.selectedAlarm, -1)
        compare(array(list.selection), [])
        compare(table.currentIndex, -1)
        tryCompare(screen, "panelCount", 1)
        tryCompare(screen, "secondPanelItem", null)

        if (screenshotDir !== "") {
            clickViewRow(table, 0)
            waitForRendering(screen)
            grabImage(backdrop).save(screenshotDir + "/AlarmsScreen.png")
        }
    }

    // The view rows drawn as selected, as alarm table rows.
    function highlightedAlarms(table) {
        var rows = []
        var view = table.listView
        for (var i = 0; i < view.contentItem.children.length; ++i) {
            var child = view.contentItem.children[i]
            if (child.rowIndex !== undefined && child.rowIndex >= 0 && child.visible && child.selected)
                rows.push(list.activeAlarmListModel.sourceRow(child.rowIndex))
        }
        return rows
    }

    function test_highlight_follows_the_alarm_after_a_deselection_and_sort() {
        var screen = createScreen()
        var table = alarmTable(screen)
        tryCompare(table, "count", 6)
        // Touching the selected alarm again drops the selection.
        clickViewRow(table, 0)
        clickViewRow(table, 0)
        compare(list.selectedAlarm, -1)
        compare(highlightedAlarms(table), [])

        // "A Panel", first by component, is selected again.
        clickViewRow(table, 0)
        var alarm = list.selectedAlarm
        compare(alarm, 5)
        compare(details.selectedAlarm, alarm)
        compare(highlightedAlarms(table), [alarm])
        // A sort by ID, 105 first, moves it down; the highlight stays on
        // the alarm the details show.
        table.handleSortRequest(2, true)
        verify(list.activeAlarmListModel.sourceRow(0) !== alarm)
        waitForRendering(table)
        compare(details.selectedAlarm, alarm)
        compare(highlightedAlarms(table), [alarm])
    }

    function test_header_sort_reaches_the_view() {
        var screen = createScreen()
        var table = alarmTable(screen)
        tryCompare(table, "count", 6)
        var view = list.activeAlarmListModel
        // A sort request by ID: the view orders by its own keys, the
        // header's ascending flag giving Qt's descending order.
        table.handleSortRequest(2, true)
        compare(view.data(view.index(0, 2)), 105)
        table.handleSortRequest(2, false)
        compare(view.data(view.index(0, 2)), 101)
        compare(view.data(view.index(5, 2)), 105)
        // The grid's own proxy keeps the view's order.
        for (var row = 0; row < 6; ++row)
            compare(table.sortProxyModel.getSourceRowIndex(row), row)
    }

    function test_roles_decide_the_actions_data() {
        return [
            { tag: "observer", role: IShellPresenter.ObserverRole, allowed: false },
            { tag: "operator", role: IShellPresenter.OperatorRole, allowed: true },
            { tag: "service", role: IShellPresenter.ServiceRole, allowed: true }
        ]
    }
    function test_roles_decide_the_actions(data) {
        fixture.setUserRole(data.role)
        Presentation.shell.setScreenSupported(IShellPresenter.Thresholds, true)
        var screen = createScreen()
        var table = alarmTable(screen)
        tryCompare(table, "count", 6)
        compare(visibleButton(screen.primaryPanelItem, "resetFaultButton"), data.allowed)
        verify(visibleButton(screen.primaryPanelItem, "silenceButton"))
        verify(visibleButton(screen.primaryPanelItem, "filterButton"))

        clickViewRow(table, 0)
        var panel = screen.secondPanelItem
        verify(panel !== null)
        compare(visibleButton(panel, "troubleshootButton"), data.allowed)
        compare(visibleButton(panel, "thresholdButton"), data.allowed)
        compare(visibleButton(panel, "clearButton"), data.allowed)
        verify(visibleButton(panel, "closeDetailsButton"))
        compare(panel.commentsField.readOnly, !data.allowed)
    }

    // "Threshold" opens the thresholds screen, and shows only while the
    // unit has that screen.
    function test_threshold_follows_the_thresholds_screen() {
        var shell = Presentation.shell
        shell.setScreenSupported(IShellPresenter.Thresholds, false)
        var screen = createScreen()
        var table = alarmTable(screen)
        tryCompare(table, "count", 6)
        clickViewRow(table, 0)
        var panel = screen.secondPanelItem
        verify(details.thresholdButtonVisible)
        verify(!visibleButton(panel, "thresholdButton"))
        var before = shell.currentScreen
        panel.showThresholds()
        compare(shell.currentScreen, before)

        shell.setScreenSupported(IShellPresenter.Thresholds, true)
        verify(visibleButton(panel, "thresholdButton"))
        waitForRendering(panel)
        mouseClick(findChild(panel, "thresholdButton"))
        compare(shell.currentScreen, IShellPresenter.Thresholds)
        shell.currentScreen = before
    }

    function test_reset_fault_and_filter_overlays() {
        fixture.setLatching(false)
        var screen = createScreen()
        var panel = screen.primaryPanelItem
        // Without latching there is nothing to reset.
        verify(!visibleButton(panel, "resetFaultButton"))
        fixture.setLatching(true)
        verify(visibleButton(panel, "resetFaultButton"))

        panel.resetFault()
        compare(screen.fullScreenOverlayItem.objectName, "resetFaultStandIn")
        screen.fullScreenOverlayItem.accepted()
        compare(screen.fullScreenOverlayItem, null)
        panel.resetFault()
        screen.fullScreenOverlayItem.rejected()
        compare(screen.fullScreenOverlayItem, null)

        panel.filterAlarms()
        var filter = screen.rightOverlayItem
        verify(filter !== null)
        compare(filter.title, "EVENT FILTER")
        filter.closeButtonClicked()
        compare(screen.rightOverlayItem, null)

        // A reset closes what is open.
        panel.filterAlarms()
        panel.resetFault()
        screen.resetScreen()
        compare(screen.rightOverlayItem, null)
        compare(screen.fullScreenOverlayItem, null)
    }

    // Records what the filter panel calls and passes it on.
    function recordingPresenter(calls) {
        return {
            severityFiltersCount: list.severityFiltersCount,
            componentFiltersCount: list.componentFiltersCount,
            severityFilterToString: function(i) { return list.severityFilterToString(i) },
            componentFilterToString: function(i) { return list.componentFilterToString(i) },
            isSeverityFilterSet: function(i) { return list.isSeverityFilterSet(i) },
            isComponentFilterSet: function(i) { return list.isComponentFilterSet(i) },
            setSeverityFilter: function(i, on) { calls.push("severity " + i + " " + on); list.setSeverityFilter(i, on) },
            setComponentFilter: function(i, on) { calls.push("component " + i + " " + on); list.setComponentFilter(i, on) },
            completeFilterChange: function() { calls.push("complete"); list.completeFilterChange() }
        }
    }

    function test_filter_save_sets_then_clears_then_filters_once() {
        var calls = []
        compare(filterComponent.status, Component.Ready, filterComponent.errorString())
        var panel = createTemporaryObject(filterComponent, testCase,
                                          { presenter: recordingPresenter(calls), width: 400, height: 600 })
        compare(list.componentFiltersCount, 2)
        var severities = [panel.severityBox(0), panel.severityBox(1), panel.severityBox(2)]
        compare(severities[0].text, "Status")
        compare(severities[2].text, "Fault")
        compare(panel.componentBox(0).text, "A Panel")
        compare(panel.componentBox(1).text, "B Panel")
        for (var i = 0; i < 3; ++i)
            verify(severities[i].checked)
        verify(!findChild(panel, "saveButton").enabled)

        // Hide "B Panel" and every severity but faults.
        panel.componentBox(1).checked = false
        severities[0].checked = false
        severities[1].checked = false
        verify(findChild(panel, "saveButton").enabled)
        var closes = createTemporaryObject(spyComponent, testCase, { target: panel, signalName: "closeButtonClicked" })
        mouseClick(findChild(panel, "saveButton"))

        compare(calls, ["severity 2 true", "component 0 true",
                        "severity 0 false", "severity 1 false", "component 1 false",
                        "complete"])
        compare(closes.count, 1)
        verify(!list.isSeverityFilterSet(0))
        verify(list.isSeverityFilterSet(2))
        verify(list.isComponentFilterSet(0))
        verify(!list.isComponentFilterSet(1))

        // Opened again, the boxes show what is set.
        panel.resetPanel()
        verify(!panel.severityBox(0).checked)
        verify(panel.severityBox(2).checked)
        verify(!panel.componentBox(1).checked)
        verify(!findChild(panel, "saveButton").enabled)
    }

    function test_no_component_checked_shows_every_component() {
        var screen = createScreen()
        tryCompare(alarmTable(screen), "count", 6)
        var panel = createTemporaryObject(filterComponent, testCase, { width: 400, height: 600 })
        panel.componentBox(0).checked = false
        panel.componentBox(1).checked = false
        panel.save()
        verify(list.isComponentFilterSet(0))
        verify(list.isComponentFilterSet(1))
        compare(list.activeAlarmCount, 6)

        // No severity checked shows nothing.
        panel.resetPanel()
        for (var i = 0; i < 3; ++i)
            panel.severityBox(i).checked = false
        panel.save()
        compare(list.activeAlarmCount, 0)
        tryCompare(alarmTable(screen), "count", 0)
    }

    function test_clearing_selects_the_first_row() {
        var screen = createScreen()
        var table = alarmTable(screen)
        tryCompare(table, "count", 6)
        clickViewRow(table, 2)
        var panel = screen.secondPanelItem
        waitForRendering(panel) // its buttons are laid out by then
        mouseClick(findChild(panel, "clearButton"))
        // The details presenter's alarmsCleared selects view row 0 again.
        compare(array(list.selection), [list.activeAlarmListModel.sourceRow(0)])
        compare(table.currentIndex, 0)

        // "Close" drops the selection and the details.
        verify(screen.secondPanelItem !== null)
        mouseClick(findChild(screen.secondPanelItem, "closeDetailsButton"))
        compare(array(list.selection), [])
        tryCompare(screen, "secondPanelItem", null)
    }

    function test_several_selected_alarms_show_as_a_list() {
        compare(detailsComponent.status, Component.Ready, detailsComponent.errorString())
        var panel = createTemporaryObject(detailsComponent, testCase, { width: 500, height: 500 })
        list.setSelectedAlarms([0])
        verify(!panel.multipleMode)
        verify(findChild(panel, "singleMode").visible)
        list.setSelectedAlarms([0, 5])
        verify(panel.multipleMode)
        verify(findChild(panel, "selectedAlarmList").visible)
        verify(!visibleButton(panel, "troubleshootButton"))
        compare(list.selectedAlarmListModel.rowCount(), 2)
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }
}
