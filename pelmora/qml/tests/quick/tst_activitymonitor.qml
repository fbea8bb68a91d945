import QtQuick 2.4
import QtTest 1.1
import Pelmora 1.0

// The display's timers and the touch that wakes the screen, with the
// timeout settings counted in milliseconds instead of seconds.
TestCase {
    id: testCase
    name: "ActivityMonitor"
    when: windowShown
    visible: true
    width: 400
    height: 300

    readonly property var shellPresenter: Presentation.shell
    readonly property var timerSettings: [ISettings.InactivityTimer, ISettings.AutoLogoutTimer,
                                          ISettings.BacklightOff, ISettings.AlarmWindowTimeout]
    property var storedSettings: []
    property var monitorComponent: Qt.createComponent("qrc:/Pelmora/Shell/ActivityMonitor.qml")

    // A control below the monitor, as the frame is.
    MouseArea {
        id: control
        anchors.fill: parent
        property int clicks: 0
        property int presses: 0
        property int wheels: 0
        onPressed: ++presses
        onClicked: ++clicks
        onWheel: ++wheels
    }
    // A field below it that has the keys.
    TextInput {
        id: field
        width: 200
        height: 30
    }

    function setTimers(inactivity, autoLogout, backlight) {
        Settings.setSettingValue(ISettings.InactivityTimer, inactivity)
        Settings.setSettingValue(ISettings.AutoLogoutTimer, autoLogout)
        Settings.setSettingValue(ISettings.BacklightOff, backlight)
    }
    function createMonitor() {
        compare(monitorComponent.status, Component.Ready, monitorComponent.errorString())
        var monitor = createTemporaryObject(monitorComponent, testCase, { secondLength: 2 })
        monitor.anchors.fill = testCase
        return monitor
    }
    function loginAdmin() {
        Settings.setSettingValue(ISettings.PinAdmin, "4321")
        shellPresenter.autoLogin()
        verify(shellPresenter.login("4321"))
        verify(!shellPresenter.defaultRole)
    }

    function initTestCase() {
        var stored = []
        for (var i = 0; i < timerSettings.length; ++i)
            stored.push(Settings.settingValue(timerSettings[i]))
        storedSettings = stored
        var screens = []
        for (var s = 0; s < IShellPresenter.CUSTOM_SCREEN; ++s)
            screens.push(s)
        shellPresenter.setSupportedScreens(screens)
    }
    function init() {
        setTimers(-1, 900, 3600)
        Settings.setSettingValue(ISettings.AlarmWindowTimeout, 0)
        Settings.setSettingValue(ISettings.PinAdmin, "")
        shellPresenter.autoLogin()
        shellPresenter.setDisableLogout(false)
        shellPresenter.screenIsIdle = false
        shellPresenter.backlightOff = false
        shellPresenter.currentTab = IShellPresenter.Status
        Presentation.alarmListPanel.setActiveFaultCount(0)
        Presentation.auditLog.clearCalls()
        control.clicks = 0
        control.presses = 0
        control.wheels = 0
        field.text = ""
    }
    function cleanupTestCase() {
        for (var i = 0; i < timerSettings.length; ++i)
            Settings.setSettingValue(timerSettings[i], storedSettings[i])
        Settings.setSettingValue(ISettings.PinAdmin, "")
        shellPresenter.autoLogin()
    }

    function test_intervals_from_settings() {
        setTimers(60, 120, 300)
        var monitor = createMonitor()
        compare(monitor.inactivityTimer.interval, 120)
        compare(monitor.backlightTimer.interval, 600)
        verify(monitor.inactivityTimer.running)
        verify(monitor.backlightTimer.running)
        // The role without PIN has nothing to log out of.
        verify(!monitor.autoLogoutTimer.running)
    }

    function test_inactivity() {
        setTimers(60, 900, 3600)
        var monitor = createMonitor()
        shellPresenter.currentTab = IShellPresenter.Operations
        tryCompare(shellPresenter, "screenIsIdle", true, 2000)
        compare(shellPresenter.currentTab, IShellPresenter.Status)
        verify(!monitor.inactivityTimer.running)
        verify(!shellPresenter.backlightOff)
    }

    // With the inactivity timer set to never, the backlight timer still
    // makes the screen idle and dark.
    function test_never_inactive() {
        setTimers(-1, 900, 60)
        var monitor = createMonitor()
        verify(!monitor.inactivityTimer.running)
        tryCompare(shellPresenter, "backlightOff", true, 2000)
        verify(shellPresenter.screenIsIdle)
        verify(!monitor.backlightTimer.running)
    }

    function test_touch_passes_while_awake() {
        createMonitor()
        mouseClick(testCase, 50, 50)
        compare(control.clicks, 1)
        verify(!shellPresenter.screenIsIdle)
    }

    function test_waking_touch_data() {
        return [
            { tag: "no faults", faults: 0, screen: IShellPresenter.StatusLanding },
            { tag: "active faults", faults: 2, screen: IShellPresenter.Alarms }
        ]
    }
    // The touch that wakes an idle screen reaches no control.
    function test_waking_touch(data) {
        var monitor = createMonitor()
        shellPresenter.screenIsIdle = true
        shellPresenter.backlightOff = true
        Presentation.alarmListPanel.setActiveFaultCount(data.faults)
        mousePress(testCase, 50, 50)
        verify(!shellPresenter.screenIsIdle)
        verify(!shellPresenter.backlightOff)
        verify(monitor.stealReleaseEvent)
        compare(shellPresenter.currentScreen, data.screen)
        mouseRelease(testCase, 50, 50)
        verify(!monitor.stealReleaseEvent)
        compare(control.presses, 0)
        compare(control.clicks, 0)
        // The next touch works the control again.
        mouseClick(testCase, 50, 50)
        compare(control.clicks, 1)
    }

    // The key or wheel turn that wakes an idle screen reaches nothing
    // below it, as the waking touch does: not the field that has the keys,
    // not the list under the pointer. The next one does.
    function test_waking_key_and_wheel_data() {
        return [
            { tag: "a key", wheel: false, faults: 0, screen: IShellPresenter.StatusLanding },
            { tag: "a key with active faults", wheel: false, faults: 2, screen: IShellPresenter.Alarms },
            { tag: "the wheel", wheel: true, faults: 0, screen: IShellPresenter.StatusLanding }
        ]
    }
    function test_waking_key_and_wheel(data) {
        var monitor = createMonitor()
        field.forceActiveFocus()
        shellPresenter.screenIsIdle = true
        shellPresenter.backlightOff = true
        Presentation.alarmListPanel.setActiveFaultCount(data.faults)
        if (data.wheel) {
            mouseWheel(testCase, 50, 50, 0, -120)
        } else {
            keyPress("a")
            verify(!shellPresenter.screenIsIdle, "woken as the key goes down")
            keyRelease("a")
        }
        verify(!shellPresenter.screenIsIdle)
        verify(!shellPresenter.backlightOff)
        compare(shellPresenter.currentScreen, data.screen)
        compare(field.text, "")
        compare(control.wheels, 0)
        if (data.wheel) {
            mouseWheel(testCase, 50, 50, 0, -120)
            compare(control.wheels, 1)
        } else {
            keyClick("b")
            compare(field.text, "b")
        }
    }

    function test_press_restarts_timers() {
        setTimers(60, 900, 3600)
        var monitor = createMonitor()
        monitor.secondLength = 10 // 600 ms
        wait(400)
        mousePress(testCase, 50, 50)
        mouseRelease(testCase, 50, 50)
        wait(400)
        // 800 ms after the start, but only 400 ms after the touch.
        verify(!shellPresenter.screenIsIdle)
        tryCompare(shellPresenter, "screenIsIdle", true, 2000)
    }

    function test_auto_logout() {
        setTimers(-1, 60, 3600)
        var monitor = createMonitor()
        loginAdmin()
        Presentation.auditLog.clearCalls()
        shellPresenter.currentTab = IShellPresenter.Settings
        verify(monitor.autoLogoutTimer.running)
        tryCompare(shellPresenter, "defaultRole", true, 2000)
        compare(Presentation.auditLog.calls(), ["logout"])
        // Back on the Status landing screen, not left idle.
        verify(!shellPresenter.screenIsIdle)
        compare(shellPresenter.currentTab, IShellPresenter.Status)
        compare(shellPresenter.currentScreen, IShellPresenter.StatusLanding)
    }

    function test_auto_logout_interval_change() {
        setTimers(-1, 600, 3600)
        var monitor = createMonitor()
        loginAdmin()
        compare(monitor.autoLogoutTimer.interval, 1200)
        Settings.setSettingValue(ISettings.AutoLogoutTimer, 60)
        compare(monitor.autoLogoutTimer.interval, 120)
        verify(monitor.autoLogoutTimer.running)
        tryCompare(shellPresenter, "defaultRole", true, 2000)
    }

    // The timers keep firing but change nothing while logout is disabled.
    function test_disable_logout() {
        setTimers(60, 60, 120)
        var monitor = createMonitor()
        loginAdmin()
        shellPresenter.setDisableLogout(true)
        var fired = 0
        monitor.backlightTimer.triggered.connect(function() { ++fired })
        tryVerify(function() { return fired >= 2 }, 3000)
        verify(!shellPresenter.screenIsIdle)
        verify(!shellPresenter.backlightOff)
        verify(!shellPresenter.defaultRole)
        shellPresenter.setDisableLogout(false)
    }

    // The auto-logout that ran out while logging out was off counts again
    // from the end of what held the role, and from each touch.
    function test_auto_logout_after_disable_logout_data() {
        return [
            { tag: "the hold ends", touch: false },
            { tag: "a touch during the hold", touch: true }
        ]
    }
    function test_auto_logout_after_disable_logout(data) {
        setTimers(-1, 60, 3600)
        var monitor = createMonitor()
        loginAdmin()
        shellPresenter.setDisableLogout(true)
        var fired = 0
        monitor.autoLogoutTimer.triggered.connect(function() { ++fired })
        tryVerify(function() { return fired >= 1 }, 3000)
        verify(!shellPresenter.defaultRole)
        if (data.touch) {
            mouseClick(testCase, 50, 50)
            verify(monitor.autoLogoutTimer.running)
            tryVerify(function() { return fired >= 2 }, 3000)
            verify(!shellPresenter.defaultRole)
        }
        shellPresenter.setDisableLogout(false)
        verify(monitor.autoLogoutTimer.running)
        tryCompare(shellPresenter, "defaultRole", true, 2000)
    }

    // Input in another window of the program (a file dialog) is the
    // user's too: the auto-logout counts from it.
    function test_other_window_activity() {
        setTimers(-1, 300, 3600)
        var monitor = createMonitor()
        loginAdmin()
        var watch = findChild(monitor, "windowActivity")
        verify(watch)
        wait(400)
        watch.activity()
        wait(400)
        // 800 ms after the login, 400 ms after the activity.
        verify(!shellPresenter.defaultRole)
        tryCompare(shellPresenter, "defaultRole", true, 2000)
    }

    // Typing and scrolling in the monitor's own window are the user's too.
    function test_keys_and_wheel_in_the_window_data() {
        return [
            { tag: "a key", wheel: false },
            { tag: "the wheel", wheel: true }
        ]
    }
    function test_keys_and_wheel_in_the_window(data) {
        setTimers(-1, 300, 3600)
        var monitor = createMonitor()
        loginAdmin()
        wait(400)
        if (data.wheel)
            mouseWheel(testCase, 50, 50, 0, -120)
        else
            keyClick(Qt.Key_A)
        wait(400)
        // 800 ms after the login, 400 ms after the input.
        verify(!shellPresenter.defaultRole)
        tryCompare(shellPresenter, "defaultRole", true, 2000)
    }

    // Active faults keep the backlight on for AlarmWindowTimeout days; the
    // hold ends at the first check after that.
    function test_fault_hold() {
        setTimers(-1, 900, 60)
        Settings.setSettingValue(ISettings.AlarmWindowTimeout, 2)
        var clock = new Date(2026, 0, 10, 12, 0, 0)
        var monitor = createMonitor()
        monitor.now = function() { return clock }
        monitor.faultHoldInterval = 20
        shellPresenter.backlightOff = true
        Presentation.alarmListPanel.setActiveFaultCount(1)
        verify(!shellPresenter.backlightOff)
        compare(monitor.backLightOffAfterFault.getTime(), clock.getTime() + 2 * 24 * 3600 * 1000)
        verify(!monitor.backlightTimer.running)
        verify(monitor.faultHoldTimer.running)
        wait(200)
        verify(!shellPresenter.backlightOff)
        clock = new Date(clock.getTime() + 2 * 24 * 3600 * 1000 + 1)
        tryCompare(shellPresenter, "backlightOff", true, 2000)
        compare(monitor.backLightOffAfterFault, undefined)
        verify(!monitor.faultHoldTimer.running)
    }

    // Without a hold time a fault only turns the backlight on.
    function test_fault_without_hold() {
        setTimers(-1, 900, 3600)
        var monitor = createMonitor()
        shellPresenter.backlightOff = true
        Presentation.alarmListPanel.setActiveFaultCount(1)
        verify(!shellPresenter.backlightOff)
        compare(monitor.backLightOffAfterFault, undefined)
        Settings.setSettingValue(ISettings.BacklightOff, 60)
        verify(monitor.backlightTimer.running)
        tryCompare(shellPresenter, "backlightOff", true, 2000)
    }
}
