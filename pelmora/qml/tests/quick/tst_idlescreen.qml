import QtQuick 2.4
import QtQuick.Window 2.2
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0

// The screen saver over the stand-in shell, alarm list and status control.
TestCase {
    id: testCase
    name: "IdleScreen"
    when: windowShown
    visible: true
    width: 800
    height: 600

    Component {
        id: idleComponent
        IdleScreen {
            width: testCase.width
            height: testCase.height
        }
    }

    Component {
        id: frameCounterComponent
        Connections {
            property int frames: 0
            function onFrameSwapped() { ++frames }
        }
    }

    function shown() {
        var idle = createTemporaryObject(idleComponent, testCase, { show: true })
        tryCompare(idle, "opacity", 1)
        return idle
    }
    function init() {
        Presentation.shell.setSupportedComponents([IShellPresenter.HealthGaugeComponent])
        Presentation.shell.backlightOff = false
        Presentation.alarmListPanel.setActiveFaultCount(0)
    }
    function cleanupTestCase() {
        Presentation.shell.setSupportedComponents([])
        Presentation.shell.backlightOff = false
    }

    function test_fades_in_and_out() {
        var idle = createTemporaryObject(idleComponent, testCase)
        compare(idle.opacity, 0)
        verify(!idle.card.visible)
        idle.show = true
        tryCompare(idle, "opacity", 1)
        verify(idle.card.visible)
        verify(idle.driftTimer.running)
        idle.show = false
        tryCompare(idle, "opacity", 0)
        verify(!idle.card.visible)
        verify(!idle.driftTimer.running)
    }

    function test_card_size() {
        var idle = shown()
        var step = idle.skin.sizeIncrement
        verify(findChild(idle, "healthGauge").visible)
        compare(idle.card.height, idle.card.width)
        Presentation.shell.setSupportedComponents([IShellPresenter.HealthBarComponent])
        verify(findChild(idle, "healthBar").visible)
        compare(idle.card.height, idle.card.width + step)
        verify(!idle.readingsTimer.running, "no gauge, no centre readings")
    }

    function test_blank_hides_the_card_but_keeps_the_readings() {
        var idle = shown()
        verify(idle.readingsTimer.running)
        Presentation.shell.backlightOff = true
        verify(idle.blank)
        verify(!idle.card.visible)
        verify(!idle.driftTimer.running)
        verify(idle.readingsTimer.running)
    }

    function test_bounces_off_the_bottom() {
        var idle = shown()
        idle.driftTimer.stop()
        idle.angle = 45
        idle.cardY = (idle.height - idle.card.height) / 2
        idle.cardX = 0
        idle.drift()
        compare(idle.angle, 315)
        verify(idle.cardX > 0, "still right")
        verify(idle.cardY < (idle.height - idle.card.height) / 2, "and now up")
        verify(idle.card.y + idle.card.height <= idle.height)
    }

    function test_drifts_inside_the_screen() {
        var idle = shown()
        idle.driftTimer.stop()
        for (var i = 0; i < 2000; ++i) {
            idle.drift()
            verify(idle.card.x >= -1 && idle.card.x + idle.card.width <= idle.width + 1, "tick " + i)
            verify(idle.card.y >= -1 && idle.card.y + idle.card.height <= idle.height + 1, "tick " + i)
        }
    }

    // An idle front panel costs next to nothing: the card keeps drifting,
    // and the window redraws about once a second for it, not at an
    // animation's rate.
    function test_drift_redraws_seldom() {
        var idle = shown()
        var counter = createTemporaryObject(frameCounterComponent, testCase, { target: testCase.Window.window })
        var x = idle.card.x
        var y = idle.card.y
        wait(3000)
        verify(idle.card.x !== x || idle.card.y !== y, "the card moved")
        verify(counter.frames <= 6, counter.frames + " frames in 3 s")
    }

    function test_fault_counter() {
        var idle = shown()
        var counter = findChild(idle, "eventCounter")
        verify(!counter.visible)
        Presentation.alarmListPanel.setActiveFaultCount(3)
        verify(counter.visible)
        compare(counter.eventCount, 3)
    }
}
