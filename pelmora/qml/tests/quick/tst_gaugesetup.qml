import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0
import QelSkin 1.0
import "../contactquick/contrast.js" as Contrast

// The dial and bar setup panels over the status control presenter (meters
// load, battery and none; fractions) and the status bar presenter
// (percent), and the screen that holds them.
TestCase {
    id: testCase
    name: "GaugeSetup"
    when: windowShown
    visible: true
    width: 1000
    height: 700

    readonly property var control: Presentation.statusControl
    readonly property var bars: Presentation.statusBarControl
    readonly property string lessText: "Warning:\nWarning Threshold Must be Less Than Critical Threshold.\n"
                                       + "Please Adjust Warning Threshold or Critical Threshold."
    readonly property string greaterText: "Warning:\nWarning Threshold Must be Greater Than Critical Threshold.\n"
                                          + "Please Adjust Warning Threshold or Critical Threshold."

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
    Component {
        id: screenComponent
        ConfigureStatusGaugeScreen {
            width: testCase.width
            height: testCase.height
        }
    }

    function init() {
        control.topMeter = IStatusControlPresenter.LoadMeter
        control.bottomMeter = IStatusControlPresenter.BatteryMeter
        control.topWarning = 0.8
        control.topCritical = 0.9
        control.bottomWarning = 0.3
        control.bottomCritical = 0.2
        for (var i = 0; i < control.centerReadingsCount; ++i)
            control.selectCenterReading(i, true)
        bars.topMeter = 0
        bars.phaseMeter = 0
        bars.topWarning = 60
        bars.topCritical = 80
        bars.phaseWarning = 60
        bars.phaseCritical = 80
        Presentation.shell.setSupportedComponents([IShellPresenter.HealthGaugeComponent])
    }
    function cleanup() {
        var list = flyoutFog.popups()
        for (var i = 0; i < list.length; ++i)
            list[i].destroy()
    }
    function cleanupTestCase() {
        Presentation.shell.setSupportedComponents([])
    }
    function thresholds() {
        return [control.topWarning, control.topCritical, control.bottomWarning, control.bottomCritical]
    }

    // Before any change Save and Cancel are disabled and look it: their
    // text is dim on the button, where an enabled button's text stands out.
    function test_bar_footer_looks_idle_until_a_change() {
        var panel = createTemporaryObject(barComponent, testCase)
        var save = findChild(panel, "saveButton")
        var cancel = findChild(panel, "cancelButton")
        var buttons = [save, cancel]
        for (var i = 0; i < 2; ++i) {
            verify(!buttons[i].enabled)
            var r = Contrast.ratio(findChild(buttons[i], "label").color, buttons[i].color)
            verify(r < 3, buttons[i].objectName + " reads as usable: contrast " + r.toFixed(2))
        }
        panel.topSliders.warning = panel.topSliders.warning + 1
        for (i = 0; i < 2; ++i) {
            verify(buttons[i].enabled)
            r = Contrast.ratio(findChild(buttons[i], "label").color, buttons[i].color)
            verify(r >= 4.5, buttons[i].objectName + ": contrast " + r.toFixed(2))
        }
    }

    function test_dial_loads_the_presenter() {
        var panel = createTemporaryObject(dialComponent, testCase)
        compare(panel.title, "DIAL CONTROL SETUP")
        var M = IStatusControlPresenter
        compare(panel.topCombo.model, [control.gaugeMeterToString(M.LoadMeter),
                                       control.gaugeMeterToString(M.BatteryMeter),
                                       control.gaugeMeterToString(M.None)])
        compare(panel.topCombo.currentIndex, 0)
        compare(panel.bottomCombo.currentIndex, 0, "the lower list starts with the battery")
        compare(panel.topSliders.warning, 80)
        compare(panel.bottomSliders.critical, 20)
        compare(panel.bottomSliders.criticalMaximum, control.criticalThresholdMax(IStatusControlPresenter.BatteryMeter))
        verify(!panel.edited)
    }

    // The library's rule, as the presenters give it: a load meter warns
    // below its critical level, a battery meter above it, the bars below.
    function test_threshold_rules_data() {
        var M = IStatusControlPresenter
        return [
            { tag: "battery 20/20", meter: M.BatteryMeter, w: 0.2, c: 0.2, text: greaterText },
            { tag: "battery 15/20", meter: M.BatteryMeter, w: 0.15, c: 0.2, text: greaterText },
            { tag: "battery 30/20", meter: M.BatteryMeter, w: 0.3, c: 0.2, text: "" },
            { tag: "load 90/90", meter: M.LoadMeter, w: 0.9, c: 0.9, text: lessText },
            { tag: "load 95/90", meter: M.LoadMeter, w: 0.95, c: 0.9, text: lessText },
            { tag: "load 80/90", meter: M.LoadMeter, w: 0.8, c: 0.9, text: "" },
            { tag: "none", meter: M.None, w: 0.9, c: 0.1, text: "" }
        ]
    }
    function test_threshold_rules(data) {
        var M = IStatusControlPresenter
        compare(control.thresholdsRefusal(data.meter, data.w, data.c, M.LoadMeter, 0.8, 0.9), data.text)
        compare(control.thresholdsRefusal(M.LoadMeter, 0.8, 0.9, data.meter, data.w, data.c), data.text)
        compare(bars.thresholdsRefusal(90, 90, 60, 80), lessText)
        compare(bars.thresholdsRefusal(60, 80, 95, 90), lessText)
        compare(bars.thresholdsRefusal(60, 80, 70, 90), "")
    }

    function test_dial_refusals_data() {
        return [
            { tag: "battery 20/20", section: "bottom", warning: 20, critical: 20, text: greaterText },
            { tag: "load 90/90", section: "top", warning: 90, critical: 90, text: lessText }
        ]
    }
    function test_dial_refusals(data) {
        var panel = createTemporaryObject(dialComponent, testCase)
        var sliders = data.section === "top" ? panel.topSliders : panel.bottomSliders
        sliders.warning = data.warning
        sliders.critical = data.critical
        verify(panel.edited)
        var before = thresholds()
        verify(!panel.save())
        verify(panel.warningBox)
        compare(panel.warningBox.title, "WARNING")
        compare(panel.warningBox.text, data.text)
        compare(panel.warningBox.buttonModel[0].name, "OK")
        compare(thresholds(), before, "nothing written")
        verify(panel.edited)
    }

    function test_dial_stores_percent_as_fraction() {
        var panel = createTemporaryObject(dialComponent, testCase)
        panel.topSliders.warning = 70
        panel.topSliders.critical = 95
        panel.bottomSliders.warning = 40
        mouseClick(findChild(panel, "saveButton"))
        fuzzyCompare(control.topWarning, 0.7, 1e-9)
        fuzzyCompare(control.topCritical, 0.95, 1e-9)
        fuzzyCompare(control.bottomWarning, 0.4, 1e-9)
        fuzzyCompare(control.bottomCritical, 0.2, 1e-9)
        verify(!panel.edited)
        panel.topSliders.warning = 80
        verify(panel.save())
        compare(control.topWarning, 0.8)
    }

    function test_dial_meter_choice() {
        var panel = createTemporaryObject(dialComponent, testCase)
        panel.topCombo.currentIndex = 1
        compare(panel.topSliders.warning, Math.round(control.warningThreshold(IStatusControlPresenter.BatteryMeter) * 100))
        compare(panel.topSliders.warningMaximum, control.warningThresholdMax(IStatusControlPresenter.BatteryMeter))
        verify(panel.topSliders.visible || !panel.topSection.expanded)
        panel.expandTop()
        verify(panel.topSliders.visible)
        panel.topCombo.currentIndex = 2
        verify(!panel.topSliders.visible, "no sliders for no meter")
        panel.bottomCombo.currentIndex = 1
        verify(panel.save())
        compare(control.topMeter, IStatusControlPresenter.None)
        compare(control.bottomMeter, IStatusControlPresenter.LoadMeter)
    }

    function test_dial_keeps_one_centre_reading() {
        var panel = createTemporaryObject(dialComponent, testCase)
        var n = control.centerReadingsCount
        verify(n > 1)
        for (var i = 1; i < n; ++i)
            panel.setReading(i, false)
        var last = findChild(panel, "reading0")
        verify(last.checked)
        verify(last.readOnly, "the last checked reading cannot be unchecked")
        panel.setReading(0, false)
        verify(panel.checkedReadings[0])
        panel.setReading(3, true)
        verify(!last.readOnly)
        verify(panel.save())
        verify(control.isCenterReadingSelected(0))
        verify(control.isCenterReadingSelected(3))
        verify(!control.isCenterReadingSelected(1))
    }

    function test_dial_cancel_and_reset_restore() {
        var panel = createTemporaryObject(dialComponent, testCase)
        panel.topSliders.warning = 50
        panel.expandCenter()
        mouseClick(findChild(panel, "cancelButton"))
        compare(panel.topSliders.warning, 80)
        verify(!panel.edited)
        panel.topSliders.warning = 50
        panel.resetPanel()
        compare(panel.topSliders.warning, 80)
        verify(!panel.centerSection.expanded)
        compare(control.topWarning, 0.8)
    }

    function test_bar_stores_percent_as_is() {
        var panel = createTemporaryObject(barComponent, testCase)
        compare(panel.title, "BAR CONTROL SETUP")
        compare(panel.topSliders.warning, 60)
        panel.topSliders.warning = 70
        panel.topSliders.critical = 90
        panel.phaseSliders.warning = 80
        panel.phaseSliders.critical = 85
        verify(panel.save())
        compare(bars.topWarning, 70)
        compare(bars.topCritical, 90)
        compare(bars.phaseWarning, 80)
        compare(bars.phaseCritical, 85)
    }

    function test_bar_refuses_warning_at_critical() {
        var panel = createTemporaryObject(barComponent, testCase)
        panel.phaseSliders.warning = 90
        panel.phaseSliders.critical = 90
        verify(!panel.save())
        compare(panel.warningBox.text, lessText)
        compare(bars.phaseWarning, 60, "nothing written")
        compare(bars.phaseCritical, 80)
    }

    function test_screen_picks_the_setup_and_opens_sections() {
        var screen = createTemporaryObject(screenComponent, testCase)
        tryVerify(function() { return screen.primaryPanelItem !== null })
        compare(screen.primaryPanelItem.title, "DIAL CONTROL SETUP")
        var status = screen.secondPanelItem
        verify(status.viewOnly)
        verify(status.configure)
        status.topPressed()
        verify(screen.primaryPanelItem.topSection.expanded)
        status.topPressed()
        verify(!screen.primaryPanelItem.topSection.expanded, "a second press closes it")
        status.centerPressed()
        verify(screen.primaryPanelItem.centerSection.expanded)

        Presentation.shell.setSupportedComponents([IShellPresenter.HealthBarComponent])
        var barScreen = createTemporaryObject(screenComponent, testCase)
        tryVerify(function() { return barScreen.primaryPanelItem !== null })
        compare(barScreen.primaryPanelItem.title, "BAR CONTROL SETUP")
        barScreen.secondPanelItem.bottomPressed()
        verify(barScreen.primaryPanelItem.bottomSection.expanded)
    }
}
