import QtQuick 2.4
import QtTest 1.1
import "qrc:/Pelmora/Util/StatusScreenLayout.js" as Layout
import "qrc:/Pelmora/Util/IdleCard.js" as Card
import "qrc:/Pelmora/Util/GaugeSetup.js" as Setup
import "qrc:/Pelmora/Util/CustomizeLayout.js" as Views

// The arithmetic behind the status screen, the idle card, the gauge setup's
// sliders and the layout editor, case by case.
TestCase {
    name: "StatusLayoutMath"

    // The share of a column, or of the row of columns, that the first of
    // two places takes on a split of 600 px where a panel needs 60 px.
    function test_shares_data() {
        var both = [true, true]
        return [
            { tag: "its own fraction", f: "0.3", s: "0.7", shown: both, out: 0.3 },
            { tag: "a full first leaves the second what its fraction asks", f: "1", s: "0.25", shown: both,
              out: 0.75 },
            { tag: "a negative first likewise", f: "-0.5", s: "0.4", shown: both, out: 0.6 },
            { tag: "both full: half", f: "1", s: "1", shown: both, out: 0.5 },
            { tag: "no fractions: half", f: undefined, s: undefined, shown: both, out: 0.5 },
            { tag: "not numbers: half", f: "x", s: "", shown: both, out: 0.5 },
            { tag: "the second keeps its smallest size", f: "0.99", s: "0.01", shown: both, out: 0.9 },
            { tag: "the first keeps its smallest size", f: "0.02", s: "0.98", shown: both, out: 0.1 },
            { tag: "an empty second gives the first everything", f: "0.3", s: "0.7", shown: [true, false], out: 1 },
            { tag: "an empty first gives the second everything", f: "0.3", s: "0.7", shown: [false, true], out: 0 },
            { tag: "no room: half", f: "0.3", s: "0.7", shown: both, total: 0, out: 0.5 }
        ]
    }
    function test_shares(data) {
        var total = data.total !== undefined ? data.total : 600
        fuzzyCompare(Layout.share(data.f, data.s, data.shown[0], data.shown[1], 60, total), data.out, 1e-9)
    }
    function test_split_offset() {
        compare(Layout.splitOffset(400, 0.6), 80)
        compare(Layout.splitOffset(300, "0.25"), -150)
        compare(Layout.splitOffset(300, 1), 300)
        compare(Layout.splitOffset(300, undefined), 0)
    }

    function test_resize_widths_data() {
        return [
            { tag: "2 px is no resize", wds: ["0.5", "0.5"], p: 0, w: 402, cur: 400, out: null },
            { tag: "2 px smaller is no resize", wds: ["0.5", "0.5"], p: 0, w: 398, cur: 400, out: null },
            { tag: "3 px resizes", wds: ["0.5", "0.5"], p: 0, w: 403, cur: 400, out: ["0.5038", "0.4962"] },
            { tag: "right panel: same column parity", wds: ["0.5", "0.5", "0.5", "0.5"], p: 1, w: 320, cur: 400,
              out: ["0.6", "0.4", "0.6", "0.4"] },
            { tag: "full widths stay", wds: ["1", "0.5", "1"], p: 1, w: 320, cur: 400, out: ["1", "0.4", "1"] }
        ]
    }
    function test_resize_widths(data) {
        compare(Layout.resizedWidths(data.wds, data.p, data.w, data.cur, 800), data.out)
    }
    function test_resize_without_room() {
        compare(Layout.resizedWidths(["0.5", "0.5"], 0, 300, 400, 0), null)
        compare(Layout.resizedHeights(["0.5", "0.5", "0.5"], 3, 0, 300, 400, 0), null)
    }

    function test_resize_heights_data() {
        return [
            { tag: "2 px is no resize", hgs: ["0.5", "1", "0.5"], n: 3, p: 0, h: 302, out: null },
            { tag: "three panels: the right one keeps its height", hgs: ["0.5", "1", "0.5"], n: 3, p: 1, h: 200,
              out: null },
            { tag: "three panels: left top", hgs: ["0.5", "1", "0.5"], n: 3, p: 0, h: 240, out: ["0.4", "1", "0.6"] },
            { tag: "four panels: right top moves the top row", hgs: ["0.5", "0.5", "0.5", "0.5"], n: 4, p: 1,
              h: 240, out: ["0.4", "0.4", "0.6", "0.6"] },
            { tag: "four panels: bottom left", hgs: ["0.5", "0.5", "0.5", "0.5"], n: 4, p: 2, h: 240,
              out: ["0.6", "0.6", "0.4", "0.4"] }
        ]
    }
    function test_resize_heights(data) {
        compare(Layout.resizedHeights(data.hgs, data.n, data.p, data.h, 300, 600), data.out)
    }

    function test_swap() {
        compare(Layout.swapped(["1", "2", "3"], 0, 2), ["3", "2", "1"])
        compare(Layout.swapped(["1", "2"], 1, 1), null, "a drop on itself")
        compare(Layout.swapped(["1", "2"], 0, -1), null, "a drop outside every panel")
        compare(Layout.swapped(["1", "2"], 0, 3), null)
    }
    function test_panel_count() {
        compare(Layout.panelCount(true, false, 4), 1)
        compare(Layout.panelCount(true, true, 4), 2)
        compare(Layout.panelCount(false, true, 3), 3)
        compare(Layout.panelCount(false, false, 6), 4, "the screen has four places")
    }
    function test_resize_edges() {
        compare(Layout.resizeEdges(0), Qt.RightEdge | Qt.BottomEdge)
        compare(Layout.resizeEdges(1), Qt.LeftEdge | Qt.BottomEdge)
        compare(Layout.resizeEdges(2), Qt.RightEdge | Qt.TopEdge)
        compare(Layout.resizeEdges(3), Qt.LeftEdge | Qt.TopEdge)
    }

    // A 100 x 100 card on an 800 x 600 screen: it touches an edge 350 px
    // left or right and 250 px up or down from the centre.
    function test_idle_reflection_data() {
        return [
            { tag: "right and down hits the bottom", a: 45, x: 0, y: 250, out: 315 },
            { tag: "right and up hits the top", a: 315, x: 0, y: -250, out: 45 },
            { tag: "right and down hits the right", a: 45, x: 350, y: 0, out: 135 },
            { tag: "left and up hits the left", a: 225, x: -350, y: 0, out: 315 },
            { tag: "bottom right corner turns back", a: 45, x: 350, y: 250, out: 225 },
            { tag: "free flight keeps its way", a: 45, x: 10, y: 10, out: 45 }
        ]
    }
    function test_idle_reflection(data) {
        compare(Card.reflect(data.a, data.x, data.y, 100, 100, 800, 600), data.out)
    }
    function test_idle_step() {
        var p = Card.step(315, 0, 0)
        fuzzyCompare(p.x, Math.SQRT1_2, 1e-9)
        fuzzyCompare(p.y, -Math.SQRT1_2, 1e-9)
    }

    function test_fractions() {
        compare(Setup.toFraction(80), 0.8)
        compare(Setup.toPercent(0.29), 29)
    }

    function test_view_replacement_data() {
        var old = { name: "Three", panels: "1,2,3", wds: "0.6,0.4,0.6", hgs: "0.5,1,0.5" }
        return [
            { tag: "3 to 2 positions drops the sizes", old: old, positions: ["1", "2"], wds: "", hgs: "" },
            { tag: "same count keeps the sizes", old: old, positions: ["3", "2", "1"], wds: "0.6,0.4,0.6",
              hgs: "0.5,1,0.5" }
        ]
    }
    function test_view_replacement(data) {
        var view = Views.replaced(data.old, "Edited", data.positions)
        compare(view.name, "Edited")
        compare(view.panels, data.positions.join(","))
        compare(view.wds, data.wds)
        compare(view.hgs, data.hgs)
    }
    function test_view_editing() {
        compare(Views.resized(["1", "2", "3"], 2), ["1", "2"])
        compare(Views.resized(["1"], 3), ["1", "0", "0"])
        verify(!Views.complete(["1", "0"]))
        verify(!Views.complete([]))
        verify(Views.complete(["1", "2"]))
        // The view name rule is the store's, which QML asks.
        compare(Presentation.settings.viewNameRefusal("A", []), "")
        compare(Presentation.settings.viewNameRefusal("123456789012345", []), "")
        verify(Presentation.settings.viewNameRefusal("1234567890123456", []) !== "", "16 characters")
        verify(Presentation.settings.viewNameRefusal("", []) !== "")
        compare(Views.previewBoxes(3)[1], { x: 0.5, y: 0, w: 0.5, h: 1 })
        compare(Views.previewBoxes(4).length, 4)
    }
}
