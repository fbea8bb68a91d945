import QtQuick 2.4
import Pelmora 1.0

// Watches the touches on the whole window, and the keys, typed text and
// wheel turns in every window of the program, and runs the display's timers:
// idle screen after inactivity, back to the role without PIN after a while
// logged in, backlight off after a longer while, backlight kept on for
// active faults. The touch, key or wheel turn that wakes an idle screen is
// swallowed whole.
Item {
    id: monitor

    property bool stealReleaseEvent: false
    readonly property bool stealEvents: Presentation.shell.screenIsIdle || stealReleaseEvent
    // Until when active faults keep the backlight on; undefined otherwise.
    property var backLightOffAfterFault: undefined
    // Milliseconds per second of the timeout settings, and the period of
    // the fault-hold check; tests shorten them.
    property real secondLength: 1000
    property int faultHoldInterval: 10000
    // The present time; tests replace it.
    property var now: function() { return new Date() }

    property real inactivitySeconds: 0
    property real autoLogoutSeconds: 0
    property real backlightSeconds: 0
    readonly property alias inactivityTimer: inactivityTimer
    readonly property alias autoLogoutTimer: autoLogoutTimer
    readonly property alias backlightTimer: backlightTimer
    readonly property alias faultHoldTimer: faultHoldTimer

    function readSetting(setting) {
        var value = Number(Presentation.settings.settingValue(setting))
        return isNaN(value) ? 0 : value
    }
    function readIntervals() {
        inactivitySeconds = readSetting(ISettings.InactivityTimer)
        autoLogoutSeconds = readSetting(ISettings.AutoLogoutTimer)
        backlightSeconds = readSetting(ISettings.BacklightOff)
    }
    function restartRunning(timer) {
        if (timer.running)
            timer.restart()
    }
    // The auto-logout counts from now while a role above the default one
    // is held, also after it ran out while logging out was off (it stops
    // when it runs out).
    function restartAutoLogout() {
        if (!Presentation.shell.defaultRole && autoLogoutSeconds > 0)
            autoLogoutTimer.restart()
    }
    // A user is there: the timers count from now and the backlight is on.
    function noteActivity() {
        restartRunning(inactivityTimer)
        restartAutoLogout()
        restartRunning(backlightTimer)
        Presentation.shell.backlightOff = false
        backLightOffAfterFault = undefined
    }
    // Leaves the idle screen, for the alarms while faults are active.
    function wake() {
        var shell = Presentation.shell
        shell.screenIsIdle = false
        if (Presentation.alarmListPanel && Presentation.alarmListPanel.activeFaultCount > 0)
            shell.currentScreen = IShellPresenter.Alarms
    }
    function handlePress(mouse) {
        mouse.accepted = stealEvents
        if (Presentation.shell.screenIsIdle) {
            stealReleaseEvent = true
            wake()
        }
        noteActivity()
    }
    function handleRelease(mouse) {
        mouse.accepted = stealEvents
        stealReleaseEvent = false
    }
    function handleFaultCount() {
        var alarms = Presentation.alarmListPanel
        if (alarms && alarms.activeFaultCount > 0) {
            var days = parseInt(Presentation.settings.settingValue(ISettings.AlarmWindowTimeout), 10)
            if (days > 0)
                backLightOffAfterFault = new Date(now().getTime() + days * 24 * 3600 * 1000)
            Presentation.shell.backlightOff = false
        } else {
            restartRunning(backlightTimer)
        }
    }

    Component.onCompleted: readIntervals()

    // A user typing or scrolling, here or in a file dialog (a window of its
    // own), is still there.
    WindowActivity {
        objectName: "windowActivity"
        asleep: Presentation.shell.screenIsIdle
        onActivity: monitor.noteActivity()
        onWoken: {
            monitor.wake()
            monitor.noteActivity()
        }
    }
    Connections {
        target: Presentation.settings
        function onSettingChanged(setting) {
            if (setting === ISettings.InactivityTimer || setting === ISettings.AutoLogoutTimer
                    || setting === ISettings.BacklightOff) {
                monitor.readIntervals()
                monitor.restartRunning(inactivityTimer)
                monitor.restartRunning(autoLogoutTimer)
                monitor.restartRunning(backlightTimer)
            }
        }
    }
    Connections {
        target: Presentation.alarmListPanel
        function onAlarmCountChanged() { monitor.handleFaultCount() }
    }
    // An operation that kept the role (a firmware update) has ended: the
    // auto-logout, which let the role be meanwhile, counts from now.
    Connections {
        target: Presentation.shell
        function onDisableLogoutChanged() {
            if (!Presentation.shell.disableLogout)
                monitor.restartAutoLogout()
        }
    }

    Timer {
        id: inactivityTimer
        objectName: "inactivityTimer"
        interval: Math.max(1, monitor.inactivitySeconds * monitor.secondLength)
        repeat: true
        running: !Presentation.shell.screenIsIdle && monitor.inactivitySeconds > 0
        onTriggered: {
            if (!Presentation.shell.disableLogout)
                Presentation.shell.screenIsIdle = true
        }
    }
    Timer {
        id: autoLogoutTimer
        objectName: "autoLogoutTimer"
        interval: Math.max(1, monitor.autoLogoutSeconds * monitor.secondLength)
        running: !Presentation.shell.defaultRole && monitor.autoLogoutSeconds > 0
        onTriggered: {
            var shell = Presentation.shell
            if (shell.disableLogout)
                return
            if (shell.autoLogin()) {
                Presentation.auditLog.logout()
                if (!shell.defaultLogin())
                    Presentation.auditLog.login(shell.userRole)
            }
            // Back to the Status landing screen without staying idle.
            if (!shell.screenIsIdle) {
                shell.screenIsIdle = true
                shell.screenIsIdle = false
            }
        }
    }
    Timer {
        id: backlightTimer
        objectName: "backlightTimer"
        interval: Math.max(1, monitor.backlightSeconds * monitor.secondLength)
        repeat: true
        running: !Presentation.shell.backlightOff && monitor.backlightSeconds > 0
                 && monitor.backLightOffAfterFault === undefined
        onTriggered: {
            var shell = Presentation.shell
            if (shell.disableLogout)
                return
            monitor.backLightOffAfterFault = undefined
            shell.screenIsIdle = true
            shell.backlightOff = true
        }
    }
    Timer {
        id: faultHoldTimer
        objectName: "faultHoldTimer"
        interval: monitor.faultHoldInterval
        repeat: true
        running: monitor.backLightOffAfterFault !== undefined
        onTriggered: {
            if (monitor.now() > monitor.backLightOffAfterFault) {
                monitor.backLightOffAfterFault = undefined
                Presentation.shell.backlightOff = true
            }
        }
    }

    MouseArea {
        objectName: "touchArea"
        anchors.fill: parent
        onPressed: monitor.handlePress(mouse)
        onReleased: monitor.handleRelease(mouse)
        onClicked: mouse.accepted = monitor.stealEvents
        onDoubleClicked: mouse.accepted = monitor.stealEvents
        onPositionChanged: mouse.accepted = monitor.stealEvents
        onPressAndHold: mouse.accepted = monitor.stealEvents
    }
}
