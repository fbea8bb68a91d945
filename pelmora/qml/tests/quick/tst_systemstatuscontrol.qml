import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import "qrc:/Pelmora/Util"

// The status dial and the status bars.
TestCase {
    id: testCase
    name: "SystemStatusControl"
    when: windowShown
    visible: true
    width: 600
    height: 500

    readonly property var colors: Skin.header.tabBar.tab.statusMessage

    Component {
        id: dialComponent
        SystemStatusControl {}
    }
    Component {
        id: barsComponent
        SystemStatusBarControl {}
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }
    function spy(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
    }

    function init() {
        Presentation.statusControl.setDataNotAvailable(false)
        Presentation.statusControl.setTableFilled(true)
        Presentation.shell.setUserRole(IShellPresenter.ObserverRole)
    }

    function test_meter_colours_data() {
        return [
            { tag: "forward below the threshold", progress: 0.40, forward: true, color: "normalBgColor" },
            { tag: "forward past the threshold", progress: 0.60, forward: true, color: "alarmBgColor" },
            { tag: "forward past the critical value", progress: 0.85, forward: true, color: "faultBgColor" },
            { tag: "forward at the threshold", progress: 0.50, forward: true, color: "alarmBgColor" },
            { tag: "reverse above the threshold", progress: 0.85, forward: false, color: "normalBgColor" },
            { tag: "reverse at the threshold", progress: 0.50, forward: false, color: "normalBgColor" },
            { tag: "reverse between", progress: 0.45, forward: false, color: "alarmBgColor" },
            { tag: "reverse below the critical value", progress: 0.10, forward: false, color: "faultBgColor" }
        ]
    }
    // A forward meter warns from its threshold up; a reverse meter from its
    // threshold down (its critical value lies below the threshold).
    function test_meter_colours(data) {
        var dial = createTemporaryObject(dialComponent, testCase)
        if (data.forward) {
            dial.topThresholdValue = 0.50
            dial.topCriticalRed = 0.80
            dial.topProgress = data.progress
            compare(dial.topMeterColor, colors[data.color])
        } else {
            dial.bottomThresholdValue = 0.50
            dial.bottomCriticalRed = 0.20
            dial.bottomProgress = data.progress
            compare(dial.bottomMeterColor, colors[data.color])
        }
    }

    function test_lower_meter_range_data() {
        return [
            { tag: "default range", min: 0, max: 1, progress: 0.4, shown: 0.4 },
            { tag: "range of two", min: 0, max: 2, progress: 1, shown: 0.5 },
            { tag: "empty range", min: 1, max: 1, progress: 0.7, shown: 0 },
            { tag: "inverted range", min: 1, max: 0, progress: 0.7, shown: 0 }
        ]
    }
    // The lower meter is a fraction of its range; an empty range shows nothing.
    function test_lower_meter_range(data) {
        var dial = createTemporaryObject(dialComponent, testCase)
        compare(dial.minBottomProgress, 0)
        compare(dial.maxBottomProgress, 1.0)
        dial.minBottomProgress = data.min
        dial.maxBottomProgress = data.max
        dial.bottomProgress = data.progress
        fuzzyCompare(dial.bottomMeterProgress, data.shown, 1e-9)
        verify(isFinite(findChild(dial, "bottomScale").progress))
    }

    function test_values() {
        var dial = createTemporaryObject(dialComponent, testCase, { topProgress: 0.756, topTitle: "Load",
                                                                    bottomAsPrecent: false, bottomValue: "12 min",
                                                                    bottomProgress: 0.3 })
        compare(findChild(findChild(dial, "topTab"), "value").text, "76%")
        compare(findChild(findChild(dial, "bottomTab"), "value").text, "12 min")
        dial.topUnavailable = true
        compare(findChild(findChild(dial, "topTab"), "value").text, "---")
        compare(dial.markLabels, ["0%", "", "", "", "50%", "", "", "", "100%"])
        compare(dial.maxTopProgress, 1.2)
        dial.topUnavailable = false
        dial.topProgress = 1.5
        compare(dial.topMeterProgress, 1.2)
    }

    function test_centre_texts() {
        var dial = createTemporaryObject(dialComponent, testCase)
        var message = findChild(dial, "centreMessage")
        verify(findChild(dial, "centreTable").visible)
        verify(!message.visible)
        Presentation.statusControl.setTableFilled(false)
        // The list applies the change as it lays itself out.
        tryVerify(function() { return message.visible })
        compare(message.text, "Unavailable")
        Presentation.statusControl.setDataNotAvailable(true)
        compare(message.text, "Not Available")
    }

    // A click moves the centre to the next table, or reports it in configure mode.
    function test_centre_clicks() {
        var dial = createTemporaryObject(dialComponent, testCase)
        var centre = findChild(dial, "centre")
        var tables = spy(Presentation.statusControl, "currentTableChanged")
        var centrePresses = spy(dial, "centerPressed")
        mouseClick(centre)
        compare(tables.count, 1)
        compare(centrePresses.count, 0)
        dial.configure = true
        mouseClick(centre)
        compare(tables.count, 1)
        compare(centrePresses.count, 1)
    }

    function test_edit_mode_needs_operator_data() {
        return [
            { tag: "observer", role: IShellPresenter.ObserverRole, edit: false },
            { tag: "operator", role: IShellPresenter.OperatorRole, edit: true },
            { tag: "service", role: IShellPresenter.ServiceRole, edit: true }
        ]
    }
    function test_edit_mode_needs_operator(data) {
        Presentation.shell.setUserRole(data.role)
        var dial = createTemporaryObject(dialComponent, testCase)
        var longPresses = spy(dial, "centerLongPressed")
        var removes = spy(dial, "remove")
        var centre = findChild(dial, "centre")
        mousePress(centre)
        tryCompare(longPresses, "count", 1)
        mouseRelease(centre)
        compare(dial.editMode, data.edit)
        compare(findChild(dial, "removeButton").visible, data.edit)
        if (data.edit) {
            mouseClick(findChild(dial, "removeButton"))
            compare(removes.count, 1)
        }
    }

    // Held for longPressTime, the centre reports a long press and leaves the edit mode.
    function test_long_press() {
        Presentation.shell.setUserRole(IShellPresenter.OperatorRole)
        var dial = createTemporaryObject(dialComponent, testCase, { longPressTime: 1200 })
        var longPresses = spy(dial, "longPress")
        var centre = findChild(dial, "centre")
        mousePress(centre)
        tryCompare(dial, "editMode", true)
        tryCompare(longPresses, "count", 1)
        verify(!dial.editMode)
        mouseRelease(centre)
    }

    function test_threshold_from_touch_data() {
        var c = 137.5
        var r = 100
        return [
            { tag: "upper middle", x: c, y: c - r, upper: true, threshold: 0.5 },
            { tag: "upper left end", x: c - r, y: c - 1, upper: true, threshold: 0 },
            { tag: "upper right end", x: c + r, y: c - 1, upper: true, threshold: 1 },
            { tag: "upper, below the left", x: c - r, y: c + 50, upper: true, threshold: 0 },
            { tag: "upper, below the right", x: c + r, y: c + 50, upper: true, threshold: 1 },
            { tag: "upper at 45 degrees", x: c + r, y: c - r, upper: true, threshold: 125 / 160 },
            { tag: "lower middle", x: c, y: c + r, upper: false, threshold: 0.5 },
            { tag: "lower left end", x: c - r, y: c + 1, upper: false, threshold: 0 },
            { tag: "lower, above the right", x: c + r, y: c - 50, upper: false, threshold: 1 }
        ]
    }
    function test_threshold_from_touch(data) {
        var dial = createTemporaryObject(dialComponent, testCase)
        fuzzyCompare(dial.thresholdAt(data.x, data.y, data.upper), data.threshold, 1e-9)
    }

    // A handle sits where its threshold is, at the dial's edge.
    function test_handle_position() {
        var dial = createTemporaryObject(dialComponent, testCase, { topThresholdValue: 0.5, bottomThresholdValue: 0.5 })
        var top = findChild(dial, "topHandle")
        var centre = top.mapToItem(dial, top.width / 2, top.height / 2)
        fuzzyCompare(centre.x, 137.5, 0.5)
        verify(centre.y < 137.5 - 100)
        var bottom = findChild(dial, "bottomHandle")
        centre = bottom.mapToItem(dial, bottom.width / 2, bottom.height / 2)
        fuzzyCompare(centre.x, 137.5, 0.5)
        verify(centre.y > 137.5 + 100)
        dial.topThresholdValue = 1
        centre = top.mapToItem(dial, top.width / 2, top.height / 2)
        verify(centre.x > 137.5 + 100)
    }

    // Held, a handle becomes editable unless the dial is read-only; dragged,
    // it sets the threshold; plus and minus step it by one hundredth within 0 to 1.
    function test_handle_editing() {
        var dial = createTemporaryObject(dialComponent, testCase, { topThresholdValue: 0.5, editTime: 400 })
        var top = findChild(dial, "topHandle")
        verify(!top.enabled)
        dial.readOnly = false
        verify(top.enabled)
        mousePress(top)
        tryCompare(dial, "topEditing", true)
        var tab = findChild(dial, "topTab")
        compare(findChild(tab, "currentThreshold").text, "Current Threshold\n 50%")
        mouseMove(dial, 137.5 + 100, 137.5 - 100)
        fuzzyCompare(dial.topThresholdValue, 125 / 160, 0.02)
        compare(findChild(tab, "currentThreshold").text, "Current Threshold\n 50%")
        mouseRelease(dial, 137.5 + 100, 137.5 - 100)
        dial.topThresholdValue = 0.995
        mouseClick(findChild(tab, "plus"))
        compare(dial.topThresholdValue, 1)
        mouseClick(findChild(tab, "minus"))
        fuzzyCompare(dial.topThresholdValue, 0.99, 1e-9)
        // Left alone, editing ends and the new threshold is remembered.
        tryCompare(dial, "topEditing", false, 3000)
        fuzzyCompare(dial.topRemembered, 0.99, 1e-9)
    }

    function test_handles_hidden_in_view_only() {
        var dial = createTemporaryObject(dialComponent, testCase, { viewOnly: true })
        verify(!findChild(dial, "topHandle").visible)
        verify(!findChild(dial, "bottomHandle").visible)
    }

    function test_tab_clicks() {
        var dial = createTemporaryObject(dialComponent, testCase)
        var tops = spy(dial, "topPressed")
        var bottoms = spy(dial, "bottomPressed")
        mouseClick(findChild(dial, "topTab"))
        mouseClick(findChild(dial, "bottomTab"))
        compare(tops.count, 1)
        compare(bottoms.count, 1)
    }

    // The bars: a click reports its area; a long press anywhere reports
    // itself and not the click of its area.
    function test_bars() {
        var bars = createTemporaryObject(barsComponent, testCase, { topBarValue: 0.7, phaseAValue: 0.9,
                                                                    longPressTime: 500 })
        var tops = spy(bars, "topPressed")
        var phases = spy(bars, "phasePressed")
        var longPresses = spy(bars, "longPress")
        mouseClick(findChild(bars, "totalBar"))
        compare(tops.count, 1)
        mouseClick(findChild(bars, "phaseBar1"))
        compare(phases.count, 1)
        var bar = findChild(bars, "phaseBar0")
        mousePress(bar)
        tryCompare(longPresses, "count", 1)
        mouseRelease(bar)
        compare(phases.count, 1)
        compare(findChild(bars, "phaseBar0").barColor, colors.faultBgColor)
        compare(findChild(bars, "totalBar").barColor, colors.alarmBgColor)
        bars.hideTotalLoadBar = true
        verify(!findChild(bars, "totalBar").visible)
        compare(findChild(bars, "phaseBar0").height, 180)
    }
}
