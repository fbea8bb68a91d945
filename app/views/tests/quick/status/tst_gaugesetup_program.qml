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
        var M = IStatusControlPresenter
        control.topMeter = M.LoadMeter
        control.bottomMeter = M.LoadMeter
        verify(control.saveThresholds(M.LoadMeter, 0.7, 0.9, M.LoadMeter, 0.6, 0.8))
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
        compare(Thresholds.level(Thresholds.topWarning()), 8000, "the store's hundredths of a percent")
        compare(bars.topWarning, 80, "the bars read the same level")
    }

    // The unit has no battery: its gauge offers the load and no meter, and
    // the store's rule judges both halves, warning below critical.
    function test_dial_follows_the_stores_rule() {
        var panel = createTemporaryObject(dialComponent, testCase)
        compare(panel.bottomCombo.model, [control.gaugeMeterToString(IStatusControlPresenter.LoadMeter),
                                          control.gaugeMeterToString(IStatusControlPresenter.None)])
        compare(panel.bottomSliders.criticalMaximum, 110)
        panel.bottomSliders.warning = 20
        panel.bottomSliders.critical = 20
        panel.topSliders.warning = 75
        verify(!panel.save())
        compare(panel.warningBox.text, "Warning:\nWarning Threshold Must be Less Than Critical Threshold.\n"
                                       + "Please Adjust Warning Threshold or Critical Threshold.")
        compare(control.topWarning, 0.7, "nothing written")
        compare(Thresholds.level(Thresholds.bottomCritical()), 8000)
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

    // The four levels are judged and stored together: raising a warning
    // above the critical level it replaces is no refusal when the critical
    // level rises in the same save.
    function test_bar_saves_the_levels_together() {
        var panel = createTemporaryObject(barComponent, testCase)
        compare(panel.topSliders.critical, 90)
        panel.topSliders.warning = 95
        panel.topSliders.critical = 105
        verify(panel.save())
        compare(bars.topWarning, 95)
        compare(bars.topCritical, 105)
    }
}
