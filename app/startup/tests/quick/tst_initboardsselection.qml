import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0
import App 1.0

// Service → Configure Unit → Initialize Boards over the program's presenter,
// whose board table is built again whenever a board's switches are written
// (an initialisation to defaults writes them): the row the list highlights,
// the details' title and the board an operation goes to are one board, the
// one the user chose, through every rebuild.
TestCase {
    id: testCase
    name: "InitBoardsSelection"
    when: windowShown
    visible: true
    width: 1000
    height: 700

    readonly property var presenter: Presentation.initBoards
    readonly property int enabledSetting: 0

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
        z: 10
    }
    Component {
        id: screenComponent
        InitBoardsScreen {
            width: testCase.width
            height: testCase.height
        }
    }

    function rowText(row) {
        var boards = presenter.boardList
        return boards.data(boards.index(row, 0), 0)
    }
    function rowOf(text) {
        for (var row = 0; row < presenter.boardList.rowCount(); ++row) {
            if (rowText(row) === text)
                return row
        }
        return -1
    }
    function panels() {
        var screen = createTemporaryObject(screenComponent, testCase)
        tryVerify(function() { return screen.primaryPanelItem !== null && screen.secondPanelItem !== null })
        return { list: screen.primaryPanelItem, details: screen.secondPanelItem }
    }
    function clickRow(list, row) {
        var view = list.table.listView
        view.positionViewAtIndex(row, ListView.Contain)
        var item = null
        tryVerify(function() {
            for (var i = 0; i < view.contentItem.children.length; ++i) {
                var child = view.contentItem.children[i]
                if (child.rowIndex === row)
                    item = child
            }
            return item !== null
        })
        mouseClick(item)
    }
    // What the user sees: the highlighted row and the details name the board.
    function showsBoard(shown, name, message) {
        compare(rowText(shown.list.table.currentIndex), name, message + ": highlighted row")
        compare(shown.details.title, name, message + ": details")
        compare(presenter.title, name, message + ": presenter")
    }
    // The open box that shows text, or null.
    function boxShowing(text) {
        var list = flyoutFog.popups()
        for (var i = 0; i < list.length; ++i) {
            if (list[i].visible && list[i].text === text)
                return list[i]
        }
        return null
    }
    function press(box, name) {
        for (var i = 0; i < box.buttonModel.length; ++i) {
            if (box.buttonModel[i].name === name) {
                box.activate(box.buttonModel[i])
                return
            }
        }
        fail("no button " + name)
    }
    // Initialize, confirmed; returns the completion box.
    function initialize(details, name) {
        mouseClick(details.initializeButton)
        var question = null
        tryVerify(function() { question = boxShowing(presenter.initConfirmMessage); return question !== null })
        press(question, "Initialize")
        var done = null
        tryVerify(function() {
            done = boxShowing(name + " initialization command has been completed.")
            return done !== null
        }, 10000)
        return done
    }

    function init() {
        unit.collectWarnings()
        unit.setRole(IShellPresenter.ServiceRole)
        unit.setInitCompletionPause(10)
        presenter.selectedItem = 0
    }
    function cleanup() {
        var list = flyoutFog.popups()
        for (var i = 0; i < list.length; ++i)
            list[i].destroy()
        unit.restoreConfiguration()
        var warnings = unit.takeWarnings()
        unit.stopCollectingWarnings()
        compare(warnings, [], "warnings were logged")
        // The fixture's own role, which the other files start from.
        unit.setRole(IShellPresenter.AdminRole)
    }

    // Both sides of the fixture's panel-board module, listed as "PBM 1"
    // before the subfeeds "SFM 1" and "SFM 2".
    function setPanelBoardModule(enabled) {
        unit.put(5, enabledSetting, enabled ? "Yes" : "No")
        unit.put(6, enabledSetting, enabled ? "Yes" : "No")
    }

    // The boards' switches written here reach the one-line lists a second
    // later; the files after this one start from settled lists.
    function cleanupTestCase() {
        wait(1500)
    }

    function test_selection_survives_a_rebuild_data() {
        return [
            { tag: "table built again", change: "rebuild" },
            // The rows below it move up by one.
            { tag: "an earlier board leaves", change: "dropEarlier" },
            // The rows below it move down by one.
            { tag: "an earlier board comes back", change: "restoreEarlier" }
        ]
    }
    function test_selection_survives_a_rebuild(data) {
        var shown = panels()
        if (data.change === "restoreEarlier")
            setPanelBoardModule(false)
        compare(rowOf("PBM 1"), data.change === "restoreEarlier" ? -1 : 2)
        clickRow(shown.list, rowOf("SFM 1"))
        showsBoard(shown, "SFM 1", "chosen")

        if (data.change === "rebuild")
            presenter.boardStateChanged(0)
        else
            setPanelBoardModule(data.change === "restoreEarlier")
        compare(rowOf("PBM 1"), data.change === "dropEarlier" ? -1 : 2)
        showsBoard(shown, "SFM 1", "after the rebuild")
        compare(presenter.selectedItem, rowOf("SFM 1"))
    }

    // The board chosen leaves the table: the display board is selected,
    // in the list and in the details, and nothing is left ticked.
    function test_selected_board_leaves() {
        var shown = panels()
        clickRow(shown.list, rowOf("SFM 1"))
        showsBoard(shown, "SFM 1", "chosen")
        shown.details.setChecked(0, true)
        unit.put(17, enabledSetting, "No")
        compare(rowOf("SFM 1"), -1)
        showsBoard(shown, "Vexo", "after it left")
        compare(presenter.selectedItem, 0)
        compare(shown.details.items.length, 1)
        verify(!shown.details.anyChecked)
        verify(!shown.details.initializeButton.enabled)
    }

    // The question is about the board shown when it was asked: if that
    // board leaves the list before the answer, its Initialize runs nothing
    // on the board the list shows instead.
    function test_question_goes_with_its_board() {
        var shown = panels()
        completed.clear()
        clickRow(shown.list, rowOf("SFM 1"))
        shown.details.setChecked(0, true)
        mouseClick(shown.details.initializeButton)
        var question = null
        tryVerify(function() { question = boxShowing(presenter.initConfirmMessage); return question !== null })
        unit.put(17, enabledSetting, "No")
        showsBoard(shown, "Vexo", "after it left")
        press(question, "Initialize")
        wait(300)
        compare(completed.count, 0, "a run started")
        compare(boxShowing("Vexo initialization command has been completed."), null)
        verify(shown.details.waitBox === null)
    }

    SignalSpy {
        id: completed
        target: presenter
        signalName: "initializationComplete"
    }

    // The fault seen on the running program: after "Initialize Board
    // Configuration to Defaults" of a board, the list highlighted the
    // display board while the details still named the board.
    function test_initialisation_keeps_the_board() {
        var shown = panels()
        var row = rowOf("XFM 1")
        verify(row > 0)
        clickRow(shown.list, row)
        showsBoard(shown, "XFM 1", "chosen")
        shown.details.setChecked(0, true)
        var done = initialize(shown.details, "XFM 1")
        showsBoard(shown, "XFM 1", "after the run")
        press(done, "Ok")
        tryCompare(flyoutFog, "popupCount", 0)
        verify(!shown.details.anyChecked)

        // The next run goes to the board still shown.
        shown.details.setChecked(2, true)
        initialize(shown.details, "XFM 1")
        showsBoard(shown, "XFM 1", "after the second run")
    }
}
