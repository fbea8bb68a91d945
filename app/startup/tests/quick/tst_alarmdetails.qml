import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The alarm details over the program's presenters: at every width the
// screens give the panel (beside the Events list, as the status screen's
// overlay from its narrowest panel to the whole screen) each button offered
// lies whole inside it, and no button leads to a screen the unit does not
// have.
TestCase {
    id: testCase
    name: "AlarmDetails"
    when: windowShown
    visible: true
    width: Skin.body.width
    height: Skin.body.height

    readonly property var list: Presentation.alarmListPanel
    readonly property var buttonNames: ["troubleshootButton", "thresholdButton", "clearButton", "closeDetailsButton"]
    property var screenComponent: Qt.createComponent("qrc:/Pelmora/Screens/AlarmsScreen.qml")
    property var detailsComponent: Qt.createComponent("qrc:/Pelmora/Panels/AlarmDetailsPanel.qml")

    Item {
        id: area
        anchors.fill: parent
    }

    function init() {
        unit.setRole(IShellPresenter.OperatorRole)
    }
    function cleanup() {
        list.clearSelection()
    }

    // The Events screen with one alarm selected, its details beside the list.
    function screenWithDetails() {
        compare(screenComponent.status, Component.Ready, screenComponent.errorString())
        var screen = createTemporaryObject(screenComponent, area, { width: testCase.width, height: testCase.height })
        list.setSelectedAlarms([0])
        screen.showDetails()
        verify(screen.secondPanelItem !== null)
        waitForRendering(screen)
        return screen
    }
    function shownButtons(panel) {
        var shown = []
        for (var i = 0; i < buttonNames.length; ++i) {
            var button = findChild(panel, buttonNames[i])
            verify(button !== null, buttonNames[i])
            if (button.visible)
                shown.push(button)
        }
        return shown
    }
    // Each shown button whole inside the panel, below its content, apart
    // from the others, and reached by a touch on its middle.
    function verifyButtonsFit(panel, what) {
        var content = findChild(panel, "singleMode")
        var contentBottom = content.mapToItem(panel, 0, content.height).y
        var boxes = []
        var shown = shownButtons(panel)
        for (var i = 0; i < shown.length; ++i) {
            var b = shown[i]
            var p = b.mapToItem(panel, 0, 0)
            var box = { name: b.objectName, x: p.x, y: p.y, right: p.x + b.width, bottom: p.y + b.height }
            verify(box.x >= 0 && box.right <= panel.width && box.y >= 0 && box.bottom <= panel.height,
                   what + ": " + box.name + " at " + JSON.stringify(box) + " outside the panel of width " + panel.width)
            verify(b.width >= b.implicitWidth, what + ": " + box.name + " cut to " + b.width)
            verify(box.y >= contentBottom, what + ": " + box.name + " over the details")
            for (var j = 0; j < boxes.length; ++j) {
                var o = boxes[j]
                verify(box.right <= o.x || o.right <= box.x || box.bottom <= o.y || o.bottom <= box.y,
                       what + ": " + box.name + " over " + o.name)
            }
            boxes.push(box)
        }
        return boxes
    }

    function test_buttons_lie_inside_the_panel_data() {
        return [
            { tag: "operator", role: IShellPresenter.OperatorRole, count: 3 },
            { tag: "service", role: IShellPresenter.ServiceRole, count: 3 },
            { tag: "observer", role: IShellPresenter.ObserverRole, count: 1 }
        ]
    }
    function test_buttons_lie_inside_the_panel(data) {
        unit.setRole(data.role)
        var screen = screenWithDetails()
        var beside = screen.secondPanelItem
        verifyButtonsFit(beside, "beside the Events list")
        compare(shownButtons(beside).length, data.count)

        // The status screen's panels, and its overlays with them, range
        // from the narrowest panel to the whole screen.
        compare(detailsComponent.status, Component.Ready, detailsComponent.errorString())
        var widths = { "narrowest panel": screen.panelMinWidth, "half": screen.halfPanelWidth,
                       "widest panel": screen.panelMaxWidth, "whole screen": screen.fullPanelWidth }
        for (var name in widths) {
            var panel = createTemporaryObject(detailsComponent, area,
                                              { width: widths[name], height: beside.height })
            waitForRendering(panel)
            verifyButtonsFit(panel, name)
            compare(shownButtons(panel).length, data.count)
        }
    }

    // The unit has no thresholds screen: no button leads there.
    function test_no_threshold_button_without_the_screen() {
        verify(!Presentation.shell.isSupportedScreen(IShellPresenter.Thresholds))
        var screen = screenWithDetails()
        var panel = screen.secondPanelItem
        verify(Presentation.alarmDetailsPanel.thresholdButtonVisible)
        verify(findChild(panel, "troubleshootButton").visible)
        verify(!findChild(panel, "thresholdButton").visible)
        var before = Presentation.shell.currentScreen
        panel.showThresholds()
        compare(Presentation.shell.currentScreen, before)
    }

    // The status screen as the user sets it: the unit's status on the
    // left, the Events panel on the right (its details open on the left).
    Component {
        id: statusComponent
        StatusScreen {
            width: testCase.width
            height: testCase.height
        }
    }
    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
        z: 10
    }

    // The view rows drawn as selected.
    function highlightedRows(table) {
        var rows = []
        var view = table.listView
        for (var i = 0; i < view.contentItem.children.length; ++i) {
            var child = view.contentItem.children[i]
            if (child.rowIndex !== undefined && child.rowIndex >= 0 && child.visible && child.selected)
                rows.push(child.rowIndex)
        }
        return rows
    }
    function clickViewRow(table, row) {
        var view = table.listView
        for (var i = 0; i < view.contentItem.children.length; ++i) {
            var child = view.contentItem.children[i]
            if (child.rowIndex === row && child.visible) {
                mouseClick(child, 5, 5)
                return
            }
        }
        fail("no delegate for view row " + row)
    }

    // Close in the details drops the selection: the row the details were of
    // is drawn selected no longer, beside the Events list as over the status
    // screen.
    function test_closing_the_details_unselects_the_row_data() {
        return [ { tag: "Events screen" }, { tag: "status screen" } ]
    }
    function test_closing_the_details_unselects_the_row(data) {
        var settings = Presentation.settings
        var storedView = settings.settingValue(ISettings.ContentConfigData)
        var storedIndex = settings.settingValue(ISettings.ContentConfigDefaultIndex)
        unit.removeAllAlarms()
        unit.addAlarm(5, 101)
        unit.addAlarm(5, 102)
        try {
            var screen, eventsPanel
            if (data.tag === "Events screen") {
                compare(screenComponent.status, Component.Ready, screenComponent.errorString())
                screen = createTemporaryObject(screenComponent, area,
                                               { width: testCase.width, height: testCase.height })
                eventsPanel = screen.primaryPanelItem
            } else {
                settings.setSettingValue(ISettings.ContentConfigData, JSON.stringify([
                    { name: "Status, events", panels: IStatusScreenPresenter.StatusPanel + ","
                                                         + IStatusScreenPresenter.AlarmsPanel,
                      wds: "0.5,0.5", hgs: "1,1" }]))
                settings.setSettingValue(ISettings.ContentConfigDefaultIndex, 0)
                screen = createTemporaryObject(statusComponent, area)
                eventsPanel = screen.panelAtIndex(1)
                verify(eventsPanel !== null && eventsPanel.table !== undefined, "the Events panel on the right")
            }
            var table = eventsPanel.table
            tryCompare(table, "count", 2)
            waitForRendering(screen)

            clickViewRow(table, 0)
            verify(list.selectedAlarm >= 0)
            compare(highlightedRows(table), [0])
            var details = data.tag === "Events screen" ? screen.secondPanelItem : screen.leftOverlayItem
            verify(details !== null && findChild(details, "closeDetailsButton") !== null, "the details opened")
            waitForRendering(details)

            mouseClick(findChild(details, "closeDetailsButton"))
            compare(list.selection.length, 0)
            compare(list.selectedAlarm, -1)
            wait(0)
            if (data.tag === "Events screen")
                compare(screen.secondPanelItem, null)
            else
                compare(screen.leftOverlayItem, null)
            compare(highlightedRows(table), [], "nothing selected, nothing drawn selected")
            compare(table.currentIndex, -1)

            // The row is touched again as a first touch: it selects; a
            // touch on another row moves selection and highlight there.
            clickViewRow(table, 0)
            verify(list.selectedAlarm >= 0)
            compare(highlightedRows(table), [0])
            clickViewRow(table, 1)
            compare(list.selectedAlarm, list.activeAlarmListModel.sourceRow(1))
            compare(highlightedRows(table), [1])
        } finally {
            settings.setSettingValue(ISettings.ContentConfigData, storedView)
            settings.setSettingValue(ISettings.ContentConfigDefaultIndex, storedIndex)
            unit.removeAllAlarms()
        }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }
}
