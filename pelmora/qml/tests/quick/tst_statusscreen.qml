import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0

// The status screen over the stand-in presentation: layouts stored in
// ContentConfigData, content offered by the status screen presenter, every
// panel the shipped file of its content.
TestCase {
    id: testCase
    name: "StatusScreen"
    when: windowShown
    visible: true
    width: 1000
    height: 700

    // Content ids: 0 one-line, 1 status, 2 alarms, 3 event log.
    readonly property var offered: [IStatusScreenPresenter.OneLinePanel, IStatusScreenPresenter.StatusPanel,
                                    IStatusScreenPresenter.AlarmsPanel, IStatusScreenPresenter.EventLogPanel]

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
        z: 10
    }
    Component {
        id: screenComponent
        StatusScreen {
            width: testCase.width
            height: testCase.height
        }
    }

    function layout(panels, wds, hgs) {
        return { name: "View", panels: panels, wds: wds, hgs: hgs }
    }
    // Stores the views (the first is the default) and builds the screen.
    function screenWith(views, supported) {
        Presentation.statusScreen.setSupportedPanels(supported || offered)
        Settings.presetSetting(ISettings.ContentConfigDefaultIndex, 0)
        Settings.setSettingValue(ISettings.ContentConfigData, JSON.stringify(views))
        Presentation.translationTokenChanged()
        Settings.clearWritten()
        var screen = createTemporaryObject(screenComponent, testCase)
        verify(screen)
        return screen
    }
    // The stored default view. A change to the first view is stored as a
    // copy that becomes the default, the first staying as it was.
    function stored() {
        var index = Number(Settings.storedValue(ISettings.ContentConfigDefaultIndex))
        return JSON.parse(Settings.storedValue(ISettings.ContentConfigData))[index]
    }
    function wroteLayout() {
        return Settings.writtenSettings().indexOf(ISettings.ContentConfigData) >= 0
    }

    function init() {
        Presentation.oneLine.setSystemView(false)
        Presentation.shell.setUserRole(IShellPresenter.OperatorRole)
    }
    function cleanup() {
        var list = flyoutFog.popups()
        for (var i = 0; i < list.length; ++i)
            list[i].destroy()
        Presentation.oneLine.selectedUnitId = ""
    }
    function cleanupTestCase() {
        Presentation.oneLine.setSystemView(true)
        Presentation.shell.setUserRole(IShellPresenter.ObserverRole)
        Presentation.statusScreen.setSupportedPanels([])
        Settings.clearAll()
    }

    function test_offsets() {
        var one = screenWith([layout("2", "0.7", "0.7")])
        compare(one.panelCount, 1)
        compare(one.widthOffset, 0)
        compare(one.heightOffset, 0)
        one.destroy()
        var two = screenWith([layout("2,4", "0.6,0.4", "1,1")])
        compare(two.panelCount, 2)
        fuzzyCompare(two.widthOffset, 0.2 * two.halfPanelWidth, 0.001)
        compare(two.heightOffset, 0)
        verify(two.panelAtIndex(0).width > two.panelAtIndex(1).width)
        var four = screenWith([layout("1,2,3,4", "0.5,0.5,0.5,0.5", "0.25,0.25,0.75,0.75")])
        compare(four.panelCount, 4)
        compare(four.widthOffset, 0)
        fuzzyCompare(four.heightOffset, -0.5 * four.halfPanelHeight, 0.001)
    }

    function test_system_view_shows_one_panel_until_a_unit_is_chosen() {
        var screen = screenWith([layout("2,4,3", "0.5,0.5,0.5", "0.5,1,0.5")])
        compare(screen.panelCount, 3)
        Presentation.oneLine.setSystemView(true)
        compare(screen.panelCount, 1)
        Presentation.oneLine.selectedUnitId = "UPS 1"
        compare(screen.panelCount, 2)
    }

    function test_panels_get_the_frame_settings() {
        var screen = screenWith([layout("2,3", "0.5,0.5", "1,1")])
        var status = screen.panelAtIndex(0)
        var alarms = screen.panelAtIndex(1)
        verify(status.configure !== undefined, "the status panel is the shipped one")
        verify(alarms.isOnStatusScreen, "the alarm list is the shipped one, told where it is")
        verify(status.isOnStatusScreen)
        compare(status.resizeMode, Qt.RightEdge | Qt.BottomEdge)
        compare(alarms.resizeMode, Qt.LeftEdge | Qt.BottomEdge)
        compare(status.minWidth, screen.panelMinWidth)
        compare(status.maxHeight, screen.panelMaxHeight)
        verify(status.grabberVisible)
        Presentation.shell.setUserRole(IShellPresenter.ObserverRole)
        verify(!status.grabberVisible, "observers cannot rearrange")
    }

    function test_resize() {
        var screen = screenWith([layout("2,4", "0.5,0.5", "1,1")])
        var panel = screen.panelAtIndex(0)
        screen.resizePanel(panel, panel.width + 2, panel.height - 2)
        compare(stored().wds, "0.5,0.5", "2 px change nothing")
        compare(stored().hgs, "1,1")
        screen.resizePanel(panel, 0.6 * screen.contentWd, panel.height)
        compare(stored().wds, "0.6,0.4")
        compare(stored().hgs, "1,1", "full heights stay")
        tryVerify(function() { return screen.panelAtIndex(0).width > screen.panelAtIndex(1).width })
    }

    function test_drop() {
        var screen = screenWith([layout("2,4", "0.5,0.5", "1,1")])
        var dragged = screen.panelAtIndex(0)
        Settings.clearWritten()
        screen.swapPanel(dragged, 0, 0, dragged.width, dragged.height)
        verify(wroteLayout(), "a drop on itself still saves")
        compare(stored().panels, "2,4", "but swaps nothing")
        Settings.clearWritten()
        screen.swapPanel(dragged, 5000, 5000, dragged.width, dragged.height)
        verify(wroteLayout())
        compare(stored().panels, "2,4", "a drop outside every panel swaps nothing")

        var target = screen.panelAtIndex(1)
        var p = target.mapToItem(dragged.parent, 0, 0)
        screen.swapPanel(dragged, p.x, p.y, target.width, target.height)
        compare(stored().panels, "4,2")
        verify(screen.panelAtIndex(1).configure !== undefined, "the status panel moved right")
        compare(screen.editPanel, screen.panelAtIndex(1), "edit mode follows the dropped panel")
        screen.endEditMode()
    }

    function test_remove_panel() {
        var screen = screenWith([layout("2,4", "0.6,0.4", "1,1")])
        screen.closePanel(screen.panelAtIndex(0))
        compare(stored().panels, "4")
        compare(stored().wds, "1")
        compare(screen.panelCount, 1)
    }

    function test_change_content_and_undo() {
        var screen = screenWith([layout("2,4", "0.5,0.5", "1,1")])
        compare(ContentManager.invisiblePanels.count, 2)
        screen.changeContent(0, IStatusScreenPresenter.AlarmsPanel)
        compare(stored().panels, "3,4")
        compare(screen.undoMap[0], [1])
        verify(screen.panelAtIndex(0).configure === undefined, "the status panel gave way")
        compare(screen.editPanel, screen.panelAtIndex(0))
        screen.undoContent(0)
        compare(stored().panels, "2,4")
        compare(screen.undoMap[0], [])
        screen.endEditMode()
    }

    function test_edit_mode_overlay() {
        var screen = screenWith([layout("2,4", "0.5,0.5", "1,1")])
        var panel = screen.panelAtIndex(1)
        screen.startEditMode(panel)
        compare(panel.state, "edit")
        verify(panel.editMode)
        var overlay = screen.editOverlay
        verify(overlay)
        verify(findChild(overlay, "changeContentButton").visible)
        // A press on the other panel cancels edit mode.
        var other = screen.panelAtIndex(0)
        var p = other.mapToItem(testCase, other.width / 2, other.height / 2)
        mousePress(testCase, p.x, p.y)
        mouseRelease(testCase, p.x, p.y)
        compare(panel.state, "")
        verify(!panel.editMode)
        compare(screen.editOverlay, null)

        screen.startEditMode(panel)
        mouseClick(findChild(screen.editOverlay, "changeContentButton"))
        compare(screen.editOverlay, null)
        verify(screen.contentFlyout)
        compare(screen.contentFlyout.index, 1)
        compare(screen.contentFlyout.model.count, 2)
    }

    function test_status_panel_drives_edit_mode() {
        var screen = screenWith([layout("2,4", "0.5,0.5", "1,1")])
        var status = screen.panelAtIndex(0)
        status.editMode = true
        compare(screen.editPanel, status)
        status.editMode = false
        compare(screen.editPanel, null)
        compare(screen.editOverlay, null)
    }

    function test_alarm_details_close_with_the_selection() {
        var screen = screenWith([layout("3,4", "0.5,0.5", "1,1")])
        var alarms = screen.panelAtIndex(0)
        screen.openOverlay(alarms, "AlarmDetailsPanel.qml", {})
        verify(screen.rightOverlayItem, "opens opposite to the left panel")
        Presentation.alarmListPanel.selectedAlarmChanged(-1)
        compare(screen.rightOverlayItem, null)
    }

    function test_log_export_requests_data() {
        return [
            { tag: "event log", panel: IStatusScreenPresenter.EventLogPanel, signal: "downloadClicked",
              presenter: "eventLog" },
            { tag: "energy log", panel: IStatusScreenPresenter.EnergyLogPanel, signal: "exportClicked",
              presenter: "energyLog" },
            { tag: "battery log", panel: IStatusScreenPresenter.BatteryLogPanel, signal: "exportClicked",
              presenter: "batteryLog" },
        ]
    }
    // Each log panel's export request opens the export overlay on that
    // log's own presenter; the overlay's cancel closes it.
    function test_log_export_requests(data) {
        // Layouts name panels by their place among the offered ones.
        var supported = offered.concat([IStatusScreenPresenter.EnergyLogPanel, IStatusScreenPresenter.BatteryLogPanel])
        var screen = screenWith([layout("2," + (supported.indexOf(data.panel) + 1), "0.5,0.5", "1,1")], supported)
        var log = screen.panelAtIndex(1)
        verify(log)
        verify(log[data.signal], "the panel offers " + data.signal)
        log[data.signal]()
        var overlay = screen.leftOverlayItem
        verify(overlay, "opens opposite to the right panel")
        compare(overlay.presenter, Presentation[data.presenter])
        overlay.cancelClicked()
        compare(screen.leftOverlayItem, null)
    }

    function test_reset_clears_the_one_line_selection() {
        var screen = screenWith([layout("2,4", "0.5,0.5", "1,1")])
        screen.startEditMode(screen.panelAtIndex(0))
        Presentation.oneLine.selectedItemId = "breaker 1"
        screen.resetScreen()
        compare(screen.editPanel, null)
        compare(String(Presentation.oneLine.selectedItemId), "")
    }
}
