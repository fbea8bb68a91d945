import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0
import App 1.0

// The status details panel and its meter tab over the status presenter of
// the fixture unit.
TestCase {
    id: testCase
    name: "StatusDetails"
    when: windowShown
    visible: true
    width: 1024
    height: 768

    readonly property var status: Presentation.statusPresenter

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
    }
    Component {
        id: panelComponent
        Item {
            anchors.fill: parent
            readonly property Item panel: loader.item
            Loader { id: loader; height: parent.height; source: "qrc:/App/Panels/StatusDetailsPanel.qml" }
        }
    }
    Component {
        id: meterComponent
        Loader { width: 600; height: 400; source: "qrc:/App/Panels/MeterTab.qml" }
    }
    // Records the resets the confirmations ask for.
    Component {
        id: recorderComponent
        QtObject {
            property int selectedBoard: 6
            property var selectedItem: 0
            property var meterModel: null
            property var meterSectionsSizes: []
            property int meterHeaderHeight: 40
            property string statusDetailsPanelTitle
            property var calls: []
            // The board and item of every reset asked for.
            property var targets: []
            function record(name, board, item, isGlobal, fullPanel) {
                calls = calls.concat([[name, isGlobal, fullPanel]])
                targets = targets.concat([[board, item]])
            }
            function meterResetkWH(b, i, g, f) { record("meterResetkWH", b, i, g, f) }
            function meterResetPeakDemand(b, i, g, f) { record("meterResetPeakDemand", b, i, g, f) }
            function meterResetPeakCurrent(b, i, g, f) { record("meterResetPeakCurrent", b, i, g, f) }
        }
    }

    function select(board, item) {
        Presentation.oneLine.selectedBoardId = board
        if (item !== undefined)
            status.selectedItem = item
    }
    function clearPopups() {
        wait(5) // pending 1 ms steps make their pop-ups first
        for (var i = flyoutFog.children.length - 1; i >= flyoutFog.ownChildCount; --i)
            flyoutFog.children[i].destroy()
        wait(1)
    }
    function init() {
        unit.setRole(IShellPresenter.AdminRole)
    }
    function cleanup() {
        Presentation.oneLine.selectedBoardId = ConfigureUnitPresenter.NumBoards
        clearPopups()
    }
    function titles(tabView) {
        var t = []
        for (var i = 0; i < tabView.count; ++i)
            t.push(tabView.getTab(i).title)
        return t
    }

    function test_summaryFollowsThePanelBoardMains() {
        select(6, 0)
        var holder = createTemporaryObject(panelComponent, testCase)
        var tabs = holder.panel.tabView
        tryCompare(tabs, "count", 4)
        compare(titles(tabs), ["Summary", "Meter Data", "Events", "Configuration"])
        compare(tabs.currentIndex, 0)
        verify(tabs.getTab(0).item)
        // A breaker of the same board: the summary goes.
        status.selectedItem = 2
        tryCompare(tabs, "count", 3)
        compare(titles(tabs), ["Meter Data", "Events", "Configuration"])
        // Back to the mains of the same board: it comes back, not made current.
        tabs.currentIndex = 1
        status.selectedItem = 0
        tryCompare(tabs, "count", 4)
        compare(tabs.currentIndex, 2)
        // An input has none.
        select(1)
        tryCompare(tabs, "count", 3)
    }

    function test_widthByUnit() {
        select(6, 0)
        var holder = createTemporaryObject(panelComponent, testCase)
        // The fixture has a transformer and panel boards.
        compare(holder.panel.width, 390)
    }

    function test_resetButtons_data() {
        return [
            { tag: "panel board, admin", board: 6, role: IShellPresenter.AdminRole, shown: true },
            { tag: "transformer, service", board: 3, role: IShellPresenter.ServiceRole, shown: true },
            { tag: "input 1, admin", board: 1, role: IShellPresenter.AdminRole, shown: false },
            { tag: "input 2, service", board: 2, role: IShellPresenter.ServiceRole, shown: false },
            { tag: "panel board, operator", board: 6, role: IShellPresenter.OperatorRole, shown: false },
            { tag: "transformer, observer", board: 3, role: IShellPresenter.ObserverRole, shown: false }
        ]
    }
    function test_resetButtons(data) {
        unit.setRole(data.role)
        compare(Presentation.shell.userRole, data.role)
        select(data.board)
        var tab = createTemporaryObject(meterComponent, testCase).item
        compare(findChild(tab, "resetButtons").visible, data.shown)
    }

    // In the details panel's width: every word inside its button, no button
    // over another or past the tab.
    function test_resetButtonsFit() {
        select(6, 0)
        var holder = createTemporaryObject(panelComponent, testCase)
        var tab = createTemporaryObject(meterComponent, testCase, { width: holder.panel.width }).item
        var row = findChild(tab, "resetButtons")
        verify(row.visible)
        var names = ["resetEnergy", "resetPeakDemand", "resetPeakCurrent"]
        var boxes = []
        for (var i = 0; i < names.length; ++i) {
            var button = findChild(tab, names[i])
            var label = findChild(button, "label")
            verify(label.implicitWidth <= button.width, names[i] + ": " + label.implicitWidth + " > " + button.width)
            var p = button.mapToItem(tab, 0, 0)
            verify(p.x >= 0 && p.x + button.width <= tab.width, names[i] + " past the tab")
            for (var j = 0; j < boxes.length; ++j) {
                var b = boxes[j]
                verify(p.x >= b.x + b.width || b.x >= p.x + button.width || p.y >= b.y + b.height
                       || b.y >= p.y + button.height, names[i] + " over another button")
            }
            boxes.push({ x: p.x, y: p.y, width: button.width, height: button.height })
        }
    }

    function test_confirmations_data() {
        var E = "meterResetkWH", D = "meterResetPeakDemand", C = "meterResetPeakCurrent"
        return [
            { tag: "energy, panel board", button: "resetEnergy", board: 6, item: 0, title: "RESET Energy",
              names: ["Cancel", "Reset Main", "Reset Panelboard", "Reset Global"],
              calls: [null, [E, false, false], [E, false, true], "global"], globalTitle: "RESET Global Energy",
              global: [E, true, true], start: "Are you sure you want to reset the Energy accumulator of this breaker?" },
            { tag: "energy, breaker", button: "resetEnergy", board: 6, item: 2, title: "RESET Energy",
              names: ["Cancel", "Reset", "Reset Global"], calls: [null, [E, false, false], "global"],
              globalTitle: "RESET Global Energy", global: [E, true, true],
              start: "Are you sure you want to reset Energy accumulator of this breaker?" },
            { tag: "energy, transformer", button: "resetEnergy", board: 3, item: 0, title: "RESET Energy",
              names: ["Cancel", "Reset", "Reset Global"], calls: [null, [E, false, false], "global"],
              globalTitle: "RESET Global Energy", global: [E, true, true],
              start: "Are you sure you want to reset the Energy accumulator of the System?" },
            { tag: "peak demand, panel board", button: "resetPeakDemand", board: 6, item: 0, title: "RESET PEAK DEMAND",
              names: ["Cancel", "Reset Main", "Reset Panelboard", "Reset Global"],
              calls: [null, [D, false, false], [D, false, true], "global"], globalTitle: "RESET Global Peak Demand",
              global: [D, true, true], start: "Are you sure you want to reset the Peak Demand of this breaker?" },
            { tag: "peak demand, transformer", button: "resetPeakDemand", board: 4, item: 0, title: "RESET PEAK DEMAND",
              names: ["Cancel", "Reset", "Reset Global"], calls: [null, [D, false, false], "global"],
              globalTitle: "RESET Global Peak Demand", global: [D, true, true],
              start: "Are you sure you want to reset the Peak Demand of the System?" },
            { tag: "peak current, breaker", button: "resetPeakCurrent", board: 18, item: 4, title: "RESET Peak Current",
              names: ["Cancel", "Reset", "Reset Global"], calls: [null, [C, false, false], "global"],
              globalTitle: "RESET Global Peak Current", global: [C, true, true],
              start: "Are you sure you want to reset the Peak Current of this breaker?" },
            { tag: "peak current, panel board", button: "resetPeakCurrent", board: 5, item: 0, title: "RESET Peak Current",
              names: ["Cancel", "Reset Main", "Reset Panelboard", "Reset Global"],
              calls: [null, [C, false, false], [C, false, true], "global"], globalTitle: "RESET Global Peak Current",
              global: [C, true, true], start: "Are you sure you want to reset the Peak Current of this breaker?" }
        ]
    }
    function test_confirmations(data) {
        for (var i = 0; i < data.names.length; ++i) {
            var recorder = createTemporaryObject(recorderComponent, testCase,
                                                 { selectedBoard: data.board, selectedItem: data.item })
            var tab = createTemporaryObject(meterComponent, testCase).item
            tab.presenter = recorder
            var button = findChild(tab, data.button)
            verify(button.visible)
            mouseClick(button)
            var box = tab.confirmation
            verify(box)
            compare(box.title, data.title)
            verify(box.text.indexOf(data.start) === 0, box.text)
            verify(box.text.indexOf("This action cannot be undone") > 0)
            compare(box.buttonModel.map(function(b) { return b.name }), data.names)
            compare(box.buttonModel.map(function(b) { return b.ActivePath }),
                    data.names.map(function(n) { return n !== "Cancel" }))
            box.buttonModel[i].callback()
            if (data.calls[i] === "global") {
                compare(recorder.calls, [])
                var global = tab.confirmation
                verify(global !== box)
                compare(global.title, data.globalTitle)
                verify(global.text.indexOf("WARNING!!") === 0)
                compare(global.buttonModel.map(function(b) { return b.name }), ["Cancel", "Reset Global"])
                global.buttonModel[0].callback()
                compare(recorder.calls, [])
                global.buttonModel[1].callback()
                compare(recorder.calls, [data.global])
            } else if (data.calls[i] === null) {
                compare(recorder.calls, [])
            } else {
                compare(recorder.calls, [data.calls[i]])
            }
            if (data.calls[i] !== null)
                compare(recorder.targets, [[data.board, data.item]])
            clearPopups()
        }
    }

    // The question names what it resets, and its answer resets that, not
    // what is selected when the answer comes.
    function test_confirmationKeepsItsTarget_data() {
        return [
            { tag: "breaker", button: "resetEnergy", item: 2, answer: 1, global: false },
            { tag: "panel board", button: "resetPeakDemand", item: 0, answer: 2, global: false },
            { tag: "global", button: "resetPeakCurrent", item: 2, answer: 2, global: true }
        ]
    }
    function test_confirmationKeepsItsTarget(data) {
        var recorder = createTemporaryObject(recorderComponent, testCase,
                                             { selectedBoard: 6, selectedItem: data.item,
                                               statusDetailsPanelTitle: "CKT 7" })
        var tab = createTemporaryObject(meterComponent, testCase).item
        tab.presenter = recorder
        mouseClick(findChild(tab, data.button))
        var box = tab.confirmation
        verify(box.text.indexOf("Meters of CKT 7\n\nAre you sure") === 0, box.text)
        recorder.selectedItem = 4
        recorder.statusDetailsPanelTitle = "CKT 4"
        box.buttonModel[data.answer].callback()
        if (data.global) {
            verify(tab.confirmation !== box)
            tab.confirmation.buttonModel[1].callback()
        }
        compare(recorder.targets, [[6, data.item]])
    }

    // Over the program's presenter: the question names the breaker shown,
    // and the presenter refuses its answer once another one is shown.
    function test_resetOfABreakerNoLongerShown() {
        select(6, 2)
        var name = status.statusDetailsPanelTitle
        verify(name !== "")
        var tab = createTemporaryObject(meterComponent, testCase).item
        mouseClick(findChild(tab, "resetEnergy"))
        verify(tab.confirmation.text.indexOf("Meters of " + name + "\n\n") === 0, tab.confirmation.text)
        status.selectedItem = 4
        ignoreWarning(new RegExp("meterResetkWH refused: board 6 item 2 "))
        tab.confirmation.buttonModel[1].callback()
    }

    // Every label whole under a titled name column, in the side panel's
    // width and in a full-screen overlay, whose room the readings take up.
    function test_meterTableFitsItsLabels_data() {
        return [
            { tag: "main, side panel", board: 6, item: 0, width: 390 },
            { tag: "breaker, half overlay", board: 6, item: 1, width: 640 },
            { tag: "transformer, side panel", board: 3, width: 390 },
            { tag: "transformer, overlay", board: 3, width: 1280 },
            { tag: "input, overlay", board: 1, width: 1280 }
        ]
    }
    function test_meterTableFitsItsLabels(data) {
        select(data.board, data.item)
        var tab = createTemporaryObject(meterComponent, testCase, { width: data.width, height: 700 }).item
        var grid = findChild(tab, "meterGrid")
        tryVerify(function() { return grid.model === status.meterModel && grid.listView.count > 0 }, 1000)
        waitForRendering(tab)
        compare(findChild(grid, "title0").children[0].text, "Measurement")
        var titleX = findChild(grid, "title1").mapToItem(grid, 0, 0).x
        for (var r = 0; r < grid.listView.count; ++r) {
            grid.listView.positionViewAtIndex(r, ListView.Contain)
            var row = grid.listView.itemAtIndex(r)
            verify(row, "row " + r)
            var label = findChild(row, "cell0")
            verify(label.item.text.length > 0)
            verify(!label.clipped, label.item.text + " is cut at " + label.width)
            // Readings stand under their titles.
            compare(findChild(row, "cell1").mapToItem(grid, 0, 0).x, titleX)
        }
        var used = 0
        for (var c = 0; c < tab.sectionSizes.length; ++c)
            used += tab.sectionSizes[c]
        verify(used <= Math.max(data.width, grid.columnsWidth))
        if (data.width >= 1280)
            verify(used > data.width / 2, used + " of " + data.width)
    }

    function test_hiddenTabsHoldNoModel() {
        select(6, 0)
        var tab = createTemporaryObject(meterComponent, testCase).item
        var grid = findChild(tab, "meterGrid")
        verify(grid.model)
        tab.visible = false
        compare(grid.model, null)
        wait(400)
        compare(grid.model, null)
        tab.visible = true
        compare(grid.model, null)
        tryVerify(function() { return grid.model === status.meterModel }, 1000)
    }
}
