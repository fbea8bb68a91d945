import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0

// The board initialisation panels over a stand-in presenter whose second
// row offers three operations, "Erase Logs" under "Erase Non-Removable
// Storage", and over the library's own presenter for the display board.
TestCase {
    id: testCase
    name: "InitBoards"
    when: windowShown
    visible: true
    width: 1000
    height: 700

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
    }
    Component {
        id: standInComponent
        QtObject {
            property int selectedItem: 1
            readonly property string title: "PBM " + selectedItem
            readonly property var initBoardTypes: selectedItem === 0 ? ["Erase Non-Removable Storage"]
                : ["Initialize Configuration to Defaults", "Erase Logs", "Erase Non-Removable Storage"]
            readonly property string initConfirmMessage: "Initialize PBM?"
            property var calls: []
            signal initializationComplete()
            signal initializationFailed(string message)
            function parentType(name) {
                return name === "Erase Logs" && selectedItem !== 0 ? 2 : undefined
            }
            function initializeBoard(board, flags) {
                var list = calls.slice()
                list.push({ board: board, flags: flags })
                calls = list
            }
        }
    }
    Component {
        id: detailsComponent
        InitBoardsDetailsPanel {
            width: 480
            height: 600
        }
    }
    Component {
        id: screenComponent
        InitBoardsScreen {
            width: 1000
            height: 700
        }
    }

    function cleanup() {
        var list = flyoutFog.popups()
        for (var i = 0; i < list.length; ++i)
            list[i].destroy()
        tryCompare(flyoutFog, "popupCount", 0)
        Presentation.shell.setUserRole(0)
        Presentation.initBoards.selectedItem = 0
    }
    function makePanel() {
        var standIn = createTemporaryObject(standInComponent, testCase)
        var panel = createTemporaryObject(detailsComponent, testCase, { presenter: standIn })
        laidOut(panel)
        return panel
    }
    // The boxes' column places them at the next polish.
    function laidOut(panel) {
        tryVerify(function() {
            var last = box(panel, panel.boxes.count - 1)
            return panel.boxes.count < 2 || (last !== null && last.y > 0)
        })
    }
    function box(panel, position) {
        return findChild(panel, "initBox" + position)
    }
    function onlyPopup() {
        tryCompare(flyoutFog, "popupCount", 1)
        return flyoutFog.popups()[0]
    }
    function press(messageBox, name) {
        for (var i = 0; i < messageBox.buttonModel.length; ++i) {
            if (messageBox.buttonModel[i].name === name) {
                messageBox.activate(messageBox.buttonModel[i])
                return
            }
        }
        fail("no button " + name)
    }

    // Any number of boxes may be ticked: square boxes, not round radio marks.
    function test_boxes_are_square() {
        var panel = makePanel()
        var indicator = findChild(box(panel, 0), "indicator")
        verify(indicator)
        verify(indicator.radius < indicator.width / 4, "radius " + indicator.radius + " of " + indicator.width)
    }

    // The button's word inside the button.
    function test_initialize_text_fits() {
        var panel = makePanel()
        var label = findChild(panel.initializeButton, "label")
        verify(label.implicitWidth <= panel.initializeButton.width,
               label.implicitWidth + " > " + panel.initializeButton.width)
    }

    function test_parent_box_carries_and_locks_its_child() {
        var panel = makePanel()
        compare(panel.boxes.count, 3)
        verify(!panel.initializeButton.enabled)
        var storage = box(panel, 2)
        var logs = box(panel, 1)
        compare(logs.x, 30)
        compare(storage.x, 0)

        mouseClick(storage)
        compare(panel.checkedStates, [false, true, true])
        verify(logs.checked)
        verify(logs.readOnly)
        verify(panel.initializeButton.enabled)

        mouseClick(logs) // locked: stays ticked
        compare(panel.checkedStates, [false, true, true])

        mouseClick(storage)
        compare(panel.checkedStates, [false, false, false])
        verify(!logs.checked)
        verify(!logs.readOnly)
        verify(!panel.initializeButton.enabled)

        mouseClick(logs)
        compare(panel.checkedStates, [false, true, false])
        verify(panel.initializeButton.enabled)
    }

    function test_new_row_forgets_the_boxes() {
        var panel = makePanel()
        mouseClick(box(panel, 0))
        verify(panel.initializeButton.enabled)
        panel.presenter.selectedItem = 2
        laidOut(panel)
        compare(panel.checkedStates, [false, false, false])
        verify(!box(panel, 0).checked)
        verify(!panel.initializeButton.enabled)
        compare(panel.title, "PBM 2")
    }

    function test_confirm_wait_and_completion() {
        var panel = makePanel()
        mouseClick(box(panel, 0))
        mouseClick(panel.initializeButton)
        var question = onlyPopup()
        compare(question.title, "PBM 1")
        compare(question.text, "Initialize PBM?")

        press(question, "Cancel")
        tryCompare(flyoutFog, "popupCount", 0)
        compare(panel.presenter.calls.length, 0)

        mouseClick(panel.initializeButton)
        press(onlyPopup(), "Initialize")
        var wait = onlyPopup()
        verify(wait.spinnerPresent)
        compare(wait.text, "Please wait while board configuration is being initialized...")
        tryVerify(function() { return panel.presenter.calls.length === 1 })
        compare(panel.presenter.calls[0].board, 1)
        compare(panel.presenter.calls[0].flags, [true, false, false])

        panel.presenter.initializationComplete()
        var done = onlyPopup()
        verify(done !== wait)
        compare(done.text, "PBM 1 initialization command has been completed.")
        press(done, "Ok")
        compare(panel.checkedStates, [false, false, false])
        verify(!box(panel, 0).checked)
    }

    function test_failure_closes_the_wait() {
        var panel = makePanel()
        mouseClick(box(panel, 1))
        mouseClick(panel.initializeButton)
        press(onlyPopup(), "Initialize")
        tryVerify(function() { return panel.presenter.calls.length === 1 })
        panel.presenter.initializationFailed("Nothing was changed.")
        var message = onlyPopup()
        compare(message.text, "Nothing was changed.")
        verify(!message.spinnerPresent)
        press(message, "Ok")
        tryCompare(flyoutFog, "popupCount", 0)
    }

    // The library's own presenter: the display board's erase answers that
    // nothing was erased, and the screen stays usable.
    function test_display_row_erases_nothing_by_default() {
        Presentation.shell.setUserRole(IShellPresenter.ServiceRole)
        var screen = createTemporaryObject(screenComponent, testCase)
        tryVerify(function() { return screen.secondPanelItem !== null })
        var panel = screen.secondPanelItem
        compare(panel.boxes.count, 1)
        compare(box(panel, 0).text, "Erase Non-Removable Storage")
        compare(panel.title, Presentation.initBoards.title)
        compare(screen.primaryPanelItem.table.currentIndex, 0)

        mouseClick(box(panel, 0))
        mouseClick(panel.initializeButton)
        press(onlyPopup(), "Initialize")
        tryVerify(function() {
            var list = flyoutFog.popups()
            return list.length === 1 && !list[0].spinnerPresent
        }, 5000)
        var message = flyoutFog.popups()[0]
        verify(message.text.indexOf("Nothing was erased") === 0, message.text)
        press(message, "Ok")
        tryCompare(flyoutFog, "popupCount", 0)
        verify(panel.initializeButton.enabled)
    }
}
