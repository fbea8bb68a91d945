import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0

// The setup panels over the program's gauge and bar presenters: what the
// panels save reaches the settings store.
TestCase {
    id: testCase
    name: "GaugeSetupProgram"
    when: windowShown
    visible: true
    width: 1000
    height: 700

    readonly property var control: Presentation.statusControl
    readonly property var bars: Presentation.statusBarControl

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
        z: 10
    }
    Component {
        id: dialComponent
        DialControlSetupPanel {
            width: 480
            height: 640
        }
    }
    Component {
        id: barComponent
        BarControlSetupPanel {
            width: 480
            height: 640
        }
    }
    function init() {
        control.topMeter = IStatusControlPresenter.LoadMeter
        control.bottomMeter = IStatusControlPresenter.BatteryMeter
        control.topWarning = 0.7
        control.topCritical = 0.9
        control.bottomWarning = 0.3
        control.bottomCritical = 0.2
    }
    function cleanup() {
        var list = flyoutFog.popups()
        for (var i = 0; i < list.length; ++i)
            list[i].destroy()
    }

    function test_dial_stores_80_percent_as_0_8() {
        var panel = createTemporaryObject(dialComponent, testCase)
        compare(panel.topSliders.warning, 70)
        panel.topSliders.warning = 80
        verify(panel.save())
        compare(control.topWarning, 0.8)
        compare(Thresholds.level(Thresholds.topWarning()), 80)
    }

    function test_dial_refuses_battery_20_20() {
        var panel = createTemporaryObject(dialComponent, testCase)
        panel.bottomSliders.warning = 20
        panel.bottomSliders.critical = 20
        panel.topSliders.warning = 75
        verify(!panel.save())
        compare(panel.warningBox.text, "Warning:\nWarning Threshold Must be Greater Than Critical Threshold.\n"
                                       + "Please Adjust Warning Threshold or Critical Threshold.")
        compare(control.topWarning, 0.7, "nothing written")
        compare(Thresholds.level(Thresholds.bottomCritical()), 20)
    }

    function test_bar_stores_80_as_80() {
        var panel = createTemporaryObject(barComponent, testCase)
        panel.topSliders.warning = 70
        panel.topSliders.critical = 80
        panel.phaseSliders.warning = 60
        panel.phaseSliders.critical = 80
        verify(panel.save())
        compare(bars.topCritical, 80)
        compare(bars.phaseCritical, 80)
        panel.topSliders.warning = 80
        verify(!panel.save(), "80 against 80 is refused")
        compare(bars.topWarning, 70)
    }
}
