import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The communication cards screen over a presenter of two cards.
TestCase {
    id: testCase
    name: "CommunicationCards"
    when: windowShown
    visible: true
    width: 1000
    height: 600

    readonly property var cards: Presentation.communicationCards

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
        z: 10
    }
    Component {
        id: screenComponent
        CommunicationCardsScreen {
            width: 1000
            height: 600
        }
    }
    // The screen on the frame's background, as the program shows it.
    Component {
        id: shotComponent
        Rectangle {
            width: 1000
            height: 600
            color: Skin.body.color
            CommunicationCardsScreen {
                anchors.fill: parent
            }
        }
    }
    Component {
        id: detailsComponent
        CommunicationCardsDetailsPanel {
            width: 500
            height: 600
        }
    }

    // A row once the list has laid it out.
    function rowAt(grid, row) {
        tryVerify(function() { return grid.listView.itemAtIndex(row) !== null })
        return grid.listView.itemAtIndex(row)
    }

    function init() {
        Presentation.shell.setUserRole(0)
        cards.selectedCard = -1
        cards.clearWrites()
    }

    function test_details_hidden_without_selection() {
        var panel = createTemporaryObject(detailsComponent, testCase)
        compare(cards.selectedCard, -1)
        verify(!panel.browser.visible)
        cards.selectedCard = 1
        verify(panel.browser.visible)
        compare(panel.browser.propertyBrowser.model.length, 9)
        cards.selectedCard = -1
        verify(!panel.browser.visible)
    }

    function test_list_follows_selection() {
        var screen = createTemporaryObject(screenComponent, testCase)
        var list = screen.primaryPanelItem
        var details = screen.secondPanelItem
        compare(list.title, "COMMUNICATION CARD STATUS")
        compare(details.title, "COMMUNICATION CARD DETAILS")
        compare(list.grid.headerModel, ["Status", "Card Name"])
        // The screen's reset selects the first card.
        compare(cards.selectedCard, 0)
        compare(list.grid.currentIndex, 0)
        tryCompare(list.grid, "count", 2)
        var row = rowAt(list.grid, 1)
        compare(findChild(row, "name").text, "Modbus Card")
        mouseClick(row)
        compare(cards.selectedCard, 1)
        cards.selectedCard = 0
        compare(list.grid.currentIndex, 0)
        verify(details.browser.visible)
    }

    // Cancel and Save follow the edits; Save hands each edited field to
    // the presenter.
    function test_save_and_cancel() {
        Presentation.shell.setUserRole(2)
        var panel = createTemporaryObject(detailsComponent, testCase)
        cards.selectedCard = 0
        verify(!panel.cancelButton.enabled)
        verify(!panel.saveButton.enabled)
        panel.browser.handleChange(6, "192.168.1.9")
        verify(panel.browser.edit)
        verify(panel.cancelButton.enabled)
        verify(panel.saveButton.enabled)
        mouseClick(panel.cancelButton)
        verify(!panel.browser.edit)
        compare(cards.writes(), [])

        panel.browser.handleChange(6, "192.168.1.9")
        mouseClick(panel.saveButton)
        compare(cards.writes(), ["6=192.168.1.9"])
        verify(!panel.browser.edit)
    }

    // The address rows refuse what the presenter's setter refuses: a mask
    // with a gap is marked and never saved.
    function test_mask_row_takes_only_contiguous_masks() {
        Presentation.shell.setUserRole(2)
        var panel = createTemporaryObject(detailsComponent, testCase)
        cards.selectedCard = 0
        var browser = panel.browser.propertyBrowser
        tryVerify(function() { var e = browser.rowItem(7); return e !== null && e.settled })
        var editor = browser.rowItem(7)
        findChild(editor, "lineEdit").text = "255.0.255.0"
        verify(!editor.isValid)
        verify(!panel.saveButton.enabled)
        mouseClick(panel.saveButton)
        compare(cards.writes(), [])
        findChild(editor, "lineEdit").text = "255.255.240.0"
        verify(editor.isValid)
        verify(panel.saveButton.enabled)
        mouseClick(panel.saveButton)
        compare(cards.writes(), ["7=255.255.240.0"])
    }

    // Logging in or out drops the edits and asks who may edit what again.
    function test_role_change_reverts() {
        Presentation.shell.setUserRole(2)
        var panel = createTemporaryObject(detailsComponent, testCase)
        cards.selectedCard = 0
        var rows = panel.browser.propertyBrowser.model
        verify(!rows[6].readOnly)
        panel.browser.handleChange(6, "192.168.1.9")
        verify(panel.browser.edit)

        var asked = cards.readOnlyQuestions()
        Presentation.shell.setUserRole(1)
        verify(!panel.browser.edit)
        verify(cards.readOnlyQuestions() > asked)
        rows = panel.browser.propertyBrowser.model
        for (var i = 0; i < rows.length; ++i)
            verify(rows[i].readOnly, "field " + i)
        compare(cards.writes(), [])
    }

    function test_screenshot() {
        if (!screenshotDir)
            skip("VCE_SCREENSHOT_DIR is not set")
        Presentation.shell.setUserRole(2)
        var screen = createTemporaryObject(shotComponent, testCase)
        waitForRendering(screen)
        grabImage(screen).save(screenshotDir + "/communication-cards.png")
    }
}
