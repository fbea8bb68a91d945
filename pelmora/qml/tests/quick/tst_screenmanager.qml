import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// Screen creation, caching and placeholders; panel screen geometry and
// overlays; base panels; the power-off dialog's countdown.
TestCase {
    id: testCase
    name: "ScreenManager"
    when: windowShown
    visible: true
    width: 800
    height: 600

    readonly property var shellPresenter: Presentation.shell
    property var managerComponent: Qt.createComponent("qrc:/Pelmora/Screens/ScreenManager.qml")
    property var panelScreenComponent: Qt.createComponent("qrc:/Pelmora/Screens/PanelScreen.qml")

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
        z: 99
    }
    Component {
        id: panelComponent
        BasePanel { title: "PANEL" }
    }
    Component {
        id: otherPanelComponent
        BasePanel { title: "OTHER" }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    function createManager(properties) {
        compare(managerComponent.status, Component.Ready, managerComponent.errorString())
        var manager = createTemporaryObject(managerComponent, testCase, properties)
        manager.anchors.fill = testCase
        return manager
    }
    function createPanelScreen(properties) {
        compare(panelScreenComponent.status, Component.Ready, panelScreenComponent.errorString())
        var screen = createTemporaryObject(panelScreenComponent, testCase, properties)
        screen.anchors.fill = testCase
        return screen
    }
    function allScreens() {
        var list = []
        for (var i = 0; i < IShellPresenter.CUSTOM_SCREEN; ++i)
            list.push(i)
        return list
    }

    function init() {
        shellPresenter.setSupportedScreens(allScreens())
        shellPresenter.setScreensToCache([])
        shellPresenter.setScreensToCacheAtStartup([])
        shellPresenter.setUserRole(IShellPresenter.AdminRole)
        shellPresenter.screenIsIdle = false
        shellPresenter.currentTab = IShellPresenter.Status
    }
    function cleanup() {
        for (var i = flyoutFog.children.length - 1; i >= 2; --i)
            flyoutFog.children[i].destroy()
        shellPresenter.loginScreenVisible = false
        wait(0)
    }

    function test_starts_on_status_landing() {
        var manager = createManager()
        compare(manager.currentScreenEnum, IShellPresenter.StatusLanding)
        verify(manager.currentScreen !== null)
        verify(manager.currentScreen.visible)
        compare(manager.currentScreen.screenName, undefined) // the real status screen
        verify(manager.currentScreen.layoutPanels !== undefined)
    }

    function test_screen_files_exist_or_placeholder() {
        var manager = createManager()
        for (var key in manager.screenFiles)
            verify(manager.screenComponents[key] === undefined || manager.screenComponents[key].name === "",
                   manager.screenFiles[key] + " is shipped")
        var files = {}
        files[IShellPresenter.StatusLanding] = "StatusScreen.qml"
        files[IShellPresenter.ManagePermissions] = "ManagePermissionsScreen.qml"
        files[IShellPresenter.CustomLabels] = "NotShippedScreen.qml"
        manager = createManager({ screenFiles: files })
        shellPresenter.currentTab = IShellPresenter.Settings
        compare(manager.currentScreenEnum, IShellPresenter.ManagePermissions)
        compare(manager.currentScreen.screenName, undefined) // the real screen
        shellPresenter.currentScreen = IShellPresenter.CustomLabels
        compare(manager.currentScreen.screenName, "NotShipped")
    }

    function test_unsupported_screen_keeps_current() {
        shellPresenter.setScreenSupported(IShellPresenter.Metering, false)
        var manager = createManager()
        var shown = manager.currentScreen
        // Supported after the table was filled (its menu entry shows then), it opens.
        shellPresenter.setScreenSupported(IShellPresenter.Metering, true)
        shellPresenter.currentScreen = IShellPresenter.Metering
        compare(manager.currentScreenEnum, IShellPresenter.Metering)
        verify(manager.currentScreen !== shown)
        compare(manager.currentScreen.screenName, undefined) // the real screen
        shellPresenter.currentScreen = IShellPresenter.StatusLanding
        shown = manager.currentScreen
        // Screens without a component at all.
        shellPresenter.currentScreen = IShellPresenter.ScreenSaver
        compare(manager.currentScreen, shown)
    }

    function test_uncached_screens_are_new() {
        var manager = createManager()
        var destroyed = createTemporaryObject(spyComponent, testCase,
                                              { target: manager.currentScreen.Component, signalName: "destruction" })
        shellPresenter.currentScreen = IShellPresenter.Alarms
        var alarms = manager.currentScreen
        tryCompare(destroyed, "count", 1)
        shellPresenter.currentScreen = IShellPresenter.About
        shellPresenter.currentScreen = IShellPresenter.Alarms
        verify(manager.currentScreen !== alarms)
    }

    function test_cached_screens() {
        shellPresenter.setScreensToCache([IShellPresenter.Alarms])
        shellPresenter.setScreensToCacheAtStartup([IShellPresenter.About])
        var manager = createManager()
        // Made hidden at the start, before the first visit.
        var about = manager.cache[IShellPresenter.About]
        verify(about !== undefined && about !== null)
        verify(!about.visible)
        shellPresenter.currentScreen = IShellPresenter.Alarms
        var alarms = manager.currentScreen
        alarms.objectName = "kept state"
        shellPresenter.currentScreen = IShellPresenter.About
        compare(manager.currentScreen, about)
        verify(about.visible)
        verify(!alarms.visible)
        shellPresenter.currentScreen = IShellPresenter.Alarms
        compare(manager.currentScreen, alarms)
        compare(alarms.objectName, "kept state")
        verify(alarms.visible)
        verify(!about.visible)
    }

    // A change that names the shown screen keeps it shown.
    function test_same_screen_again() {
        var manager = createManager()
        shellPresenter.currentScreen = IShellPresenter.Alarms
        var alarms = manager.currentScreen
        manager.loadScreen(IShellPresenter.Alarms)
        compare(manager.currentScreen, alarms)
        verify(alarms.visible)
    }

    function test_reset_on_showing() {
        shellPresenter.setScreensToCache([IShellPresenter.Alarms])
        var manager = createManager()
        shellPresenter.currentScreen = IShellPresenter.Alarms
        var alarms = manager.currentScreen
        var resets = createTemporaryObject(spyComponent, testCase, { target: alarms, signalName: "resetScreen" })
        shellPresenter.currentScreen = IShellPresenter.About
        compare(resets.count, 0)
        shellPresenter.currentScreen = IShellPresenter.Alarms
        compare(resets.count, 1)
    }

    function test_login_requested_data() {
        return [
            { tag: "not cached", cached: false },
            { tag: "cached", cached: true }
        ]
    }
    // The login screen covers the frame from the pop-up layer and goes back
    // to the manager when hidden.
    function test_login_requested(data) {
        shellPresenter.setScreensToCache(data.cached ? [IShellPresenter.Login] : [])
        var manager = createManager()
        manager.loginRequested()
        var login = flyoutFog.children[flyoutFog.children.length - 1]
        verify(login.panels !== undefined)
        verify(login.visible)
        verify(shellPresenter.loginScreenVisible)
        compare(login.width, flyoutFog.width)
        compare(login.panels.primaryPanelItem.title, "PIN REQUIRED")
        var destroyed = createTemporaryObject(spyComponent, testCase,
                                              { target: login.Component, signalName: "destruction" })
        login.hide()
        verify(!shellPresenter.loginScreenVisible)
        if (data.cached) {
            compare(login.parent, manager)
            compare(manager.cache[IShellPresenter.Login], login)
            manager.loginRequested()
            compare(flyoutFog.children[flyoutFog.children.length - 1], login)
            login.hide()
        } else {
            tryCompare(destroyed, "count", 1)
        }
        // Without the login screen nothing happens.
        shellPresenter.setScreenSupported(IShellPresenter.Login, false)
        var other = createManager()
        var before = flyoutFog.children.length
        other.loginRequested()
        compare(flyoutFog.children.length, before)
    }

    function test_panel_layout_data() {
        return [
            { tag: "one", count: 1, third: false, rects: [[0, 0, "W", "H"], null, null, null] },
            { tag: "two", count: 2, third: false, rects: [[0, 0, "half", "H"], ["right", 0, "half", "H"], null, null] },
            { tag: "three", count: 3, third: true,
              rects: [[0, 0, "half", "halfH"], ["right", 0, "half", "H"], [0, "bottom", "half", "halfH"], null] },
            { tag: "four", count: 4, third: true,
              rects: [[0, 0, "half", "halfH"], ["right", 0, "half", "halfH"], [0, "bottom", "half", "halfH"],
                      ["right", "bottom", "half", "halfH"]] },
            { tag: "four without a third panel", count: 4, third: false,
              rects: [[0, 0, "half", "H"], ["right", 0, "half", "halfH"], null, ["right", "bottom", "half", "halfH"]] }
        ]
    }
    function test_panel_layout(data) {
        var screen = createPanelScreen({
            panelCount: data.count, primaryPanel: panelComponent, secondPanel: panelComponent,
            thirdPanel: data.third ? panelComponent : undefined, fourthPanel: panelComponent
        })
        var s = Skin.body.screenSpacing
        var W = testCase.width - 2 * Skin.body.panelPadding
        var H = testCase.height - Skin.body.panelPadding - Skin.body.panelTopPadding
        compare(screen.contentWd, W)
        compare(screen.contentHg, H)
        var values = { W: W, H: H, half: W / 2 - s / 2, halfH: H / 2 - s / 2, right: W / 2 + s / 2,
                       bottom: H / 2 + s / 2 }
        function value(v) { return typeof v === "string" ? values[v] : v }
        for (var i = 0; i < 4; ++i) {
            var panel = screen.panelAtIndex(i)
            var expected = data.rects[i]
            if (expected === null) {
                verify(panel === null || !panel.parent.visible, "position " + i + " hidden")
                continue
            }
            var loader = panel.parent
            verify(loader.visible, "position " + i)
            fuzzyCompare(loader.x, value(expected[0]), 0.01)
            fuzzyCompare(loader.y, value(expected[1]), 0.01)
            fuzzyCompare(loader.width, value(expected[2]), 0.01)
            fuzzyCompare(loader.height, value(expected[3]), 0.01)
            compare(panel.width, loader.width)
        }
        compare(screen.panelMinWidth, 0.35 * 2 * values.half)
        compare(screen.panelMaxWidth, 0.65 * 2 * values.half)
        compare(screen.panelMinHeight, Skin.body.panel.header.height)
    }

    function test_offsets_move_the_split() {
        var screen = createPanelScreen({ panelCount: 2, primaryPanel: panelComponent, secondPanel: panelComponent,
                                         widthOffset: 40 })
        compare(screen.primaryPanelItem.width, screen.halfPanelWidth + 40)
        compare(screen.secondPanelItem.parent.x, screen.rightTabsX + 40)
        compare(screen.secondPanelItem.width, screen.halfPanelWidth - 40)
    }

    function test_panel_lookup() {
        var screen = createPanelScreen({ panelCount: 4, primaryPanel: panelComponent, secondPanel: otherPanelComponent,
                                         thirdPanel: panelComponent, fourthPanel: panelComponent })
        var second = screen.secondPanelItem
        compare(screen.panelAtIndex(1), second)
        compare(screen.panelAtIndex(4), null)
        compare(screen.panelAtIndex(-1), null)
        compare(screen.indexOfPanel(second), 1)
        compare(screen.indexOfPanel(testCase), -1)
        verify(screen.isLeftPanel(screen.thirdPanelItem))
        verify(!screen.isLeftPanel(second))
        compare(screen.indexOfPanelComponent(otherPanelComponent), 1)
        verify(!screen.isLeftPanelComponent(otherPanelComponent))
        verify(screen.isLeftPanelComponent(panelComponent))
        var center = second.mapToItem(screen, second.width / 2, second.height / 2)
        compare(screen.indexOfPanelAt(center), 1)
        // Strictly inside: the corner is no panel's.
        var corner = second.mapToItem(screen, 0, 0)
        compare(screen.indexOfPanelAt(corner), -1)
        compare(screen.indexOfPanelAt(Qt.point(1, 1)), -1)
    }

    function test_overlays() {
        var screen = createPanelScreen({ panelCount: 2, primaryPanel: panelComponent, secondPanel: otherPanelComponent })
        var left = screen.primaryPanelItem
        var right = screen.secondPanelItem
        verify(left.isOppositeOverlayRemoved())
        left.setOverlay(otherPanelComponent)
        compare(screen.leftOverlayItem.title, "OTHER")
        compare(screen.leftOverlayItem.parent.width, left.width)
        left.setOppositeOverlay(panelComponent)
        compare(screen.rightOverlayItem.title, "PANEL")
        compare(screen.rightOverlayItem.parent.x, right.parent.x)
        verify(left.isOppositeOverlay(panelComponent))
        verify(right.isOppositeOverlay(otherPanelComponent))
        left.removeOppositeOverlay()
        verify(left.isOppositeOverlayRemoved())
        compare(screen.rightOverlayItem, null)
        // Without a second panel the right overlay takes the right half.
        var single = createPanelScreen({ primaryPanel: panelComponent, rightOverlayPanel: otherPanelComponent })
        compare(single.rightOverlayItem.parent.x, (testCase.width - 2 * Skin.body.panelPadding) / 2)
        single.fullScreenOverlayPanel = otherPanelComponent
        compare(single.fullScreenOverlayItem.width, single.contentWd)
    }

    function test_base_panel() {
        var screen = createPanelScreen({ panelCount: 2, primaryPanel: panelComponent, secondPanel: otherPanelComponent })
        var panel = screen.primaryPanelItem
        verify(!panel.editMode)
        verify(panel.system)
        verify(panel.plusButtonAtLeft)
        verify(panel.isInsideBody(5, panel.headerHeight + 5))
        verify(!panel.isInsideBody(5, panel.headerHeight - 1))
        verify(!panel.isInsideBody(0, panel.headerHeight + 5))
        verify(!panel.isInsideBody(panel.width, panel.headerHeight + 5))
        var swaps = createTemporaryObject(spyComponent, testCase, { target: panel, signalName: "requestSwap" })
        var resizes = createTemporaryObject(spyComponent, testCase, { target: panel, signalName: "requestResize" })
        panel.dragStarted()
        compare(panel.z, 99)
        panel.x = 120
        panel.y = 30
        panel.dragFinished()
        compare(swaps.count, 1)
        compare(swaps.signalArguments[0][1], 120)
        compare(swaps.signalArguments[0][2], 30)
        compare(panel.x, 0)
        compare(panel.y, 0)
        compare(panel.z, 0)
        panel.resizePanel(200, 100)
        compare(resizes.signalArguments[0][1], 200)
        compare(resizes.signalArguments[0][2], 100)
        var resets = createTemporaryObject(spyComponent, testCase, { target: panel, signalName: "resetPanel" })
        panel.visible = false
        panel.visible = true
        compare(resets.count, 1)
    }

    function test_progress_message_panel() {
        var called = []
        var component = Qt.createComponent("qrc:/Pelmora/Panels/ProgressMessagePanel.qml")
        var panel = createTemporaryObject(component, testCase, {
            width: 400, height: 300, messageText: "Working",
            buttonModel: [{ name: "Stop", callback: function() { called.push("stop") } }, { name: "Plain" }]
        })
        compare(findChild(panel, "message").text, "Working")
        mouseClick(findChild(panel, "button0"))
        mouseClick(findChild(panel, "button1"))
        compare(called, ["stop"])
    }

    function test_shutdown_dialog() {
        var component = Qt.createComponent("qrc:/Pelmora/Screens/ShutdownDialog.qml")
        var dialog = createTemporaryObject(component, testCase, { shutdownText: "Power off in %1" })
        var timer = findChild(dialog, "countdownTimer")
        var shutdowns = createTemporaryObject(spyComponent, testCase, { target: dialog, signalName: "shutdownOccured" })
        var cancels = createTemporaryObject(spyComponent, testCase, { target: dialog, signalName: "cancel" })
        verify(!timer.running)
        timer.interval = 5
        dialog.visible = true
        compare(findChild(dialog, "text").text, "Power off in 00:30")
        // Nobody answers: after 30 ticks the dialog cancels, it never powers off.
        tryCompare(cancels, "count", 1, 3000)
        compare(shutdowns.count, 0)
        verify(!dialog.visible)
        compare(dialog.countdown, 30)
        // Shown again, it counts from 30; Cancel stops it.
        timer.interval = 1000
        dialog.visible = true
        compare(findChild(dialog, "text").text, "Power off in 00:30")
        dialog.countdown = 7
        compare(findChild(dialog, "text").text, "Power off in 00:07")
        mouseClick(findChild(dialog, "cancelButton"))
        compare(cancels.count, 2)
        compare(dialog.countdown, 30)
        verify(!dialog.visible)
        dialog.visible = true
        mouseClick(findChild(dialog, "powerOffButton"))
        compare(shutdowns.count, 1)
        verify(!dialog.visible)
    }

    function test_dialogs_texts() {
        var shutdown = createTemporaryObject(Qt.createComponent("qrc:/Pelmora/Screens/DisplayShutdownDialog.qml"),
                                             testCase)
        compare(findChild(shutdown, "message").text, "Screen display is powering off.")
        var comms = createTemporaryObject(Qt.createComponent("qrc:/Pelmora/Screens/CommunicationsErrorDialog.qml"),
                                          testCase)
        compare(findChild(comms, "message").text,
                "The display has lost communications with the UPS hardware.<br>Contact Support.")
    }
}
