import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0

// The diagnostics screen and its panels over the stand-in presentation's
// diagnostics presenter (its two common items) or a stand-in of its own.
TestCase {
    id: testCase
    name: "Diagnostics"
    when: windowShown
    visible: true
    width: 1000
    height: 700

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
    }
    Component {
        id: listComponent
        DiagnosticsPanel {
            width: 300
            height: 500
        }
    }
    Component {
        id: healthComponent
        DiagCanHealthPanel {
            width: 600
            height: 500
        }
    }
    Component {
        id: screenComponent
        DiagnosticsScreen {
            width: 1000
            height: 700
        }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }
    Component {
        id: standInComponent
        QtObject {
            property string title: "CAN Health"
            property var columnWidths: [125, -1]
            property var model: null
            property int resets: 0
            function resetCANStatistics() { ++resets }
        }
    }

    function init() {
        Presentation.diagnostics.selectedItem = 0
    }
    function cleanup() {
        var list = flyoutFog.popups()
        for (var i = 0; i < list.length; ++i)
            list[i].destroy()
        tryCompare(flyoutFog, "popupCount", 0)
        Presentation.diagnostics.selectedItem = 0
    }
    function spy(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
    }
    function rowOf(view, index) {
        tryVerify(function() { return view.itemAtIndex(index) !== null })
        return view.itemAtIndex(index)
    }

    function test_wait_message_until_new_model() {
        var panel = createTemporaryObject(listComponent, testCase)
        var view = findChild(panel, "itemTable").listView
        tryCompare(view, "count", 2)
        compare(view.currentIndex, 0)
        var shown = spy(Presentation.shell, "showMessagePanel")
        var hidden = spy(Presentation.shell, "hideMessagePanel")

        mouseClick(rowOf(view, 1))
        compare(shown.count, 1)
        compare(shown.signalArguments[0][0], "Please Wait")
        compare(shown.signalArguments[0][1], "Loading Settings...")
        compare(shown.signalArguments[0][2], [])
        compare(shown.signalArguments[0][3], true)
        // The selection follows a moment later; its new model ends the wait.
        compare(Presentation.diagnostics.selectedItem, 0)
        compare(hidden.count, 0)
        tryCompare(Presentation.diagnostics, "selectedItem", 1)
        verify(hidden.count > 0)
        compare(view.currentIndex, 1)

        // The selected row again: no wait.
        mouseClick(rowOf(view, 1))
        wait(20)
        compare(shown.count, 1)
    }

    function test_reset_selects_first_item() {
        var panel = createTemporaryObject(listComponent, testCase)
        var view = findChild(panel, "itemTable").listView
        Presentation.diagnostics.selectedItem = 1
        compare(view.currentIndex, 1)
        panel.resetPanel()
        compare(Presentation.diagnostics.selectedItem, 0)
        compare(view.currentIndex, 0)
    }

    function test_reset_statistics_question_data() {
        return [
            { tag: "cancel", button: "button0", resets: 0 },
            { tag: "ok", button: "button1", resets: 1 }
        ]
    }
    function test_reset_statistics_question(data) {
        var presenter = createTemporaryObject(standInComponent, testCase)
        var panel = createTemporaryObject(healthComponent, testCase, { presenter: presenter })
        mouseClick(findChild(panel, "resetStatisticsButton"))
        compare(flyoutFog.popupCount, 1)
        var box = flyoutFog.popups()[0]
        compare(box.title, "RESET ALL STATISTICS")
        compare(box.text, "This action will reset all CAN Error statistics.")
        compare(box.buttonModel.length, 2)
        compare(box.buttonModel[0].name, "Cancel")
        compare(box.buttonModel[1].name, "Ok")
        verify(box.buttonModel[1].ActivePath)
        compare(presenter.resets, 0)

        mouseClick(findChild(box, data.button))
        compare(presenter.resets, data.resets)
        tryCompare(flyoutFog, "popupCount", 0)
    }

    function test_health_tree_toggles() {
        Presentation.diagnostics.selectedItem = 1
        var panel = createTemporaryObject(healthComponent, testCase)
        var view = findChild(panel, "healthList")
        tryVerify(function() { return view.count >= 1 })
        waitForRendering(panel)
        var branches = view.count
        mouseClick(rowOf(view, 0))
        verify(view.count > branches)
        mouseClick(rowOf(view, 0))
        compare(view.count, branches)
    }

    function test_screen_follows_item_panel() {
        var screen = createTemporaryObject(screenComponent, testCase)
        tryVerify(function() { return screen.itemPanel !== null })
        compare(screen.itemPanel.title, "BOARD VERSIONS")
        Presentation.diagnostics.selectedItem = 1
        tryVerify(function() { return screen.itemPanel && screen.itemPanel.title === "CAN Health" })
        verify(findChild(screen.itemPanel, "healthList") !== null)
    }

    function test_export_opens_over_the_item_panel() {
        var screen = createTemporaryObject(screenComponent, testCase)
        tryVerify(function() { return screen.itemPanel !== null })
        findChild(screen, "diagnosticsPanel").downloadClicked()
        verify(screen.exportPanel !== null, "the export panel is shipped")
        compare(screen.exportPanel.presenter, Presentation.diagnostics)
        screen.exportPanel.cancelClicked()
        compare(screen.exportPanel, null)
    }
}
