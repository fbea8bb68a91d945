import QtQuick 2.4
import QtTest 1.1
import App 1.0
import "qrc:/App/AddBreakerWizard/BreakerMath.js" as BreakerMath
import "qrc:/App/OneLine/PanelRows.js" as Rows

// The arithmetic of the add-breaker wizard and of the panel scene.
TestCase {
    name: "BreakerMath"

    // The numbers the scripts carry are the unit configuration's.
    function test_numbersMatchTheUnitConfiguration() {
        var S = BreakerMath.S
        for (var name in S)
            compare(S[name], ConfigureUnitPresenter[name], name)
        compare(BreakerMath.START_PBM, ConfigureUnitPresenter.START_PBM)
        compare(BreakerMath.START_SFM, ConfigureUnitPresenter.START_SFM)
        compare(BreakerMath.PBMPathNone, ConfigureUnitPresenter.PBMPathNone)
        compare(BreakerMath.PanelBPathPhaseX, ConfigureUnitPresenter.PanelBPathPhaseX)
        compare(BreakerMath.PanelBCTStart, ConfigureUnitPresenter.PanelBCTStart)
        compare(Rows.SideBySide, ConfigureUnitPresenter.PBSideBySide)
        compare(Rows.NeutralRight, ConfigureUnitPresenter.NeutralRight)
    }

    function test_voltagePath_data() {
        var N = BreakerMath.NeutralNone, L = BreakerMath.NeutralLeft, R = BreakerMath.NeutralRight
        return [
            { tag: "A side, no neutral", board: 5, p: 2, n: 3, neutral: N, phases: [0, 1, 2], path: 1 },
            { tag: "B side adds three", board: 6, p: 3, n: 3, neutral: N, phases: [0, 1, 2], path: 5 },
            { tag: "neutral left, first pole", board: 5, p: 1, n: 4, neutral: L, phases: [1, 2, 0], path: 6 },
            { tag: "neutral left shifts the phases", board: 5, p: 2, n: 4, neutral: L, phases: [1, 2, 0], path: 1 },
            { tag: "neutral right, last pole", board: 6, p: 4, n: 4, neutral: R, phases: [0, 1, 2], path: 6 },
            { tag: "neutral right, B side pole 1", board: 8, p: 1, n: 2, neutral: R, phases: [2], path: 5 },
            // No phase gives no path, on the B side too.
            { tag: "no phase, B side", board: 6, p: 2, n: 2, neutral: N, phases: [0], path: 6 }
        ]
    }
    function test_voltagePath(data) {
        compare(BreakerMath.voltagePath(data.board, data.p, data.n, data.neutral, data.phases), data.path)
    }

    function test_ctVoltageIndexSetting_data() {
        return [
            { tag: "mains CT 0", ct: 0, label: 36 },
            { tag: "mains CT 5", ct: 5, label: 76 },
            { tag: "branch CT 6 opens bank 1", ct: 6, label: 85 },
            { tag: "branch CT 26 ends bank 1", ct: 26, label: 85 + 8 * 20 },
            { tag: "branch CT 27 opens bank 2", ct: 27, label: 254 },
            { tag: "spare CT 48", ct: 48, label: 423 },
            { tag: "B side numbers from 51", ct: 51, label: 36 },
            { tag: "B side branch CT 57", ct: 57, label: 85 }
        ]
    }
    function test_ctVoltageIndexSetting(data) {
        compare(BreakerMath.ctLabelSetting(data.ct), data.label)
        compare(BreakerMath.ctVoltageIndexSetting(data.ct), data.label + 3)
        compare(BreakerMath.ctVoltageIndexSetting(data.ct) - data.label,
                ConfigureUnitPresenter.VoltageIndex - ConfigureUnitPresenter.CtLabel)
    }

    function test_defaultNeutral() {
        compare(BreakerMath.defaultNeutral(true, 4), BreakerMath.NeutralRight)
        compare(BreakerMath.defaultNeutral(true, 2), BreakerMath.NeutralRight)
        compare(BreakerMath.defaultNeutral(true, 3), BreakerMath.NeutralNone)
        compare(BreakerMath.defaultNeutral(false, 4), BreakerMath.NeutralNone)
    }

    function test_configurationSettings() {
        var S = BreakerMath.S
        var q = { offset: 1000, fourPole: false, writable: function() { return false }, storedNeutral: 0,
                  storedPoles: 3 }
        compare(BreakerMath.configurationSettings(1, 0, q)[0], S.TripEnabled)
        compare(BreakerMath.configurationSettings(3, 0, q).length, 11)
        q.fourPole = true
        compare(BreakerMath.configurationSettings(3, 0, q).length, 13)
        // A panel board's mains: the board name unshifted, the rest shifted.
        var mains = BreakerMath.configurationSettings(5, 0, q)
        compare(mains[0], S.BoardName)
        compare(mains[1], S.BreakerRating + 1000)
        verify(mains.indexOf(S.NeutralSwitched + 1000) < 0)
        q.writable = function() { return true }
        mains = BreakerMath.configurationSettings(5, 0, q)
        compare(mains[2], S.NeutralSwitched + 1000)
        compare(mains[mains.length - 1], S.Ground2CT + 1000)
        // A branch breaker with a stored neutral and 3 poles, service role.
        q.storedNeutral = 1
        var branch = BreakerMath.configurationSettings(5, 4, q)
        compare(branch[0], S.BreakerLabel + 1000)
        compare(branch.indexOf(S.NeutralOverCurrentWarningThreshold + 1000) + 1,
                branch.indexOf(S.BreakerHysteresis + 1000))
        compare(branch.slice(-3), [S.BreakerCT1 + 1000, S.BreakerCT2 + 1000, S.BreakerCT3 + 1000])
        // A subfeed breaker adds its neutral and ground CTs and the MICI.
        var sub = BreakerMath.configurationSettings(18, 2, q)
        compare(sub.slice(-4), [S.NeutralCT + 1000, S.Ground1CT + 1000, S.MICICanAddress + 1000,
                                S.MICIPosition + 1000])
    }

    function test_configurationEditable_data() {
        var S = BreakerMath.S
        // The rows the user may change: here, the administrator's names
        // and ratings.
        var admin = [S.BoardName, S.BreakerLabel, S.BreakerRating]
        return [
            { tag: "every row writable", list: [S.BoardName, S.BreakerRating], editable: true },
            { tag: "one row not", list: [S.BreakerRating, S.BreakerCT1], editable: false },
            { tag: "no rows", list: [], editable: false }
        ].map(function(row) {
            row.writable = function(setting) { return admin.indexOf(setting) >= 0 }
            return row
        })
    }
    function test_configurationEditable(data) {
        compare(BreakerMath.configurationEditable(data.list, data.writable), data.editable)
    }

    function test_copyPending() {
        var S = BreakerMath.S
        var list = []
        list[S.BreakerLabel + 100] = "Model"
        list[S.BreakerRating + 100] = 20
        list[S.OverCurrentFaultEnabled + 100] = "Yes"
        var out = BreakerMath.copyPending(list, BreakerMath.wizardSettings(5, 0), 100, 200)
        compare(out[S.BreakerRating + 200], 20)
        compare(out[S.OverCurrentFaultEnabled + 200], "Yes")
        compare(out[S.BreakerLabel + 200], undefined)
        compare(out[S.BreakerRating + 100], 20)
    }

    function test_panelRows_data() {
        return [
            { tag: "side by side 42 poles", layout: Rows.SideBySide, poles: 42, rows: 21 },
            { tag: "side by side 41 poles", layout: Rows.SideBySide, poles: 41, rows: 21 },
            { tag: "in-line 42 poles", layout: Rows.InlineLeft, poles: 42, rows: 42 },
            { tag: "no poles", layout: Rows.SideBySide, poles: 0, rows: 0 }
        ]
    }
    function test_panelRows(data) {
        compare(Rows.rowCount(data.layout, data.poles), data.rows)
    }

    function test_panelBoxes() {
        // A three-pole breaker at slot 1 of a side-by-side board.
        var boxes = Rows.boxes(Rows.SideBySide, 8, [1, 4], function(p) { return p === 1 ? 3 : 2 })
        var firsts = boxes.map(function(b) { return b.first })
        compare(firsts, [1, 2, 4, 7, 8])
        compare(boxes[0].covers, [1, 3, 5])
        verify(!boxes[0].right)
        compare(boxes[2].covers, [4, 6])
        verify(boxes[2].right)
        compare(boxes[3].row, 3)
        verify(!boxes[3].installed)
        // In line right: every box on the right, one row per pole.
        boxes = Rows.boxes(Rows.InlineRight, 4, [2], function() { return 2 })
        compare(boxes.map(function(b) { return [b.first, b.row, b.right] }),
                [[1, 0, true], [2, 1, true], [4, 3, true]])
    }

    function test_poleLabels() {
        compare(Rows.poleLabels(Rows.NeutralLeft, ["A", "B"]), ["N", "A", "B"])
        compare(Rows.poleLabels(Rows.NeutralRight, ["A"]), ["A", "N"])
        compare(Rows.poleLabels(0, ["C"]), ["C"])
    }
}
