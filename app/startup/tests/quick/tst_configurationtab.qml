import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0
import App 1.0

// The configuration tab over the status presenter of the fixture unit.
TestCase {
    id: testCase
    name: "ConfigurationTab"
    when: windowShown
    visible: true
    width: 800
    height: 700

    readonly property var status: Presentation.statusPresenter
    // Set by a test that deletes or clears breakers: the unit is put back
    // after it, also when it failed.
    property bool restoreUnit: false

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
    }
    Item {
        id: holder
        anchors.fill: parent
    }
    Component {
        id: tabComponent
        Loader {
            width: 600
            height: 600
            source: "qrc:/App/Panels/ConfigurationTab.qml"
        }
    }

    SignalSpy {
        id: shown
        target: Presentation.shell
        signalName: "showMessagePanel"
    }
    SignalSpy {
        id: hidden
        target: Presentation.shell
        signalName: "hideMessagePanel"
    }

    function open(board, item) {
        Presentation.oneLine.selectedBoardId = board
        if (item !== undefined)
            status.selectedItem = item
        var tab = createTemporaryObject(tabComponent, testCase).item
        verify(tab)
        tryVerify(function() { return findChild(tab, "settingsBrowser").settingsList.length > 0 }, 2000)
        return tab
    }
    // The start slots of a board's installed breakers, as stored.
    function installed(board) {
        var slots = []
        for (var slot = 1; slot <= 42; ++slot) {
            if (unit.value(board, ConfigureUnitPresenter.BreakerEnabled + unit.breakerOffset(board, slot)) === "Yes")
                slots.push(slot)
        }
        return slots
    }
    // Chooses a panel as the panel boxes of the status screen do.
    function chooseGroup(board) {
        status.selectedGroup = status.groups.indexOf(Presentation.oneLine.getPanelName(board))
        compare(status.selectedBoard, board)
    }
    function answer(box, name) {
        verify(box, "no question")
        var entry = box.buttonModel.filter(function(b) { return b.name === name })[0]
        verify(entry, name)
        box.activate(entry)
    }
    function cleanup() {
        for (var w = 0; w < holder.children.length; ++w)
            holder.children[w].destroy()
        unit.setRole(IShellPresenter.AdminRole)
        if (restoreUnit)
            unit.restoreConfiguration()
        restoreUnit = false
        Presentation.oneLine.selectedBoardId = ConfigureUnitPresenter.NumBoards
        wait(5)
        for (var i = flyoutFog.children.length - 1; i >= flyoutFog.ownChildCount; --i)
            flyoutFog.children[i].destroy()
        wait(1)
    }

    function test_buttonsByRoleAndBoard_data() {
        return [
            { tag: "panel breaker, admin", board: 6, item: 2, role: IShellPresenter.AdminRole, del: true, clear: false, readOnly: false },
            { tag: "panel mains, admin", board: 6, item: 0, role: IShellPresenter.AdminRole, del: false, clear: true, readOnly: false },
            { tag: "panel breaker, operator", board: 6, item: 2, role: IShellPresenter.OperatorRole, del: false, clear: false, readOnly: true },
            { tag: "panel mains, operator", board: 6, item: 0, role: IShellPresenter.OperatorRole, del: false, clear: false, readOnly: true },
            { tag: "transformer, admin", board: 3, item: 0, role: IShellPresenter.AdminRole, del: false, clear: false, readOnly: true },
            { tag: "transformer, service", board: 3, item: 0, role: IShellPresenter.ServiceRole, del: false, clear: false, readOnly: false },
            { tag: "input, admin", board: 1, item: 0, role: IShellPresenter.AdminRole, del: false, clear: false, readOnly: false },
            { tag: "subfeed, admin", board: 18, item: 2, role: IShellPresenter.AdminRole, del: false, clear: false, readOnly: false }
        ]
    }
    function test_buttonsByRoleAndBoard(data) {
        unit.setRole(data.role)
        var tab = open(data.board, data.item)
        compare(findChild(tab, "deleteButton").visible, data.del)
        compare(findChild(tab, "clearPanelButton").visible, data.clear)
        compare(findChild(tab, "settingsBrowser").readOnly, data.readOnly)
    }

    // A number row judges an entry by the rule the store holds the shown
    // board's writes to and says why it refuses one; what the row refuses
    // the store refuses, what it takes becomes an edit and the store takes.
    function test_numberRowsAskTheBoardsRule_data() {
        var rating = ConfigureUnitPresenter.BreakerRating
        var delay = ConfigureUnitPresenter.BreakerHysteresis
        return [
            { tag: "panel rating 25", board: 6, item: 2, member: rating, text: "25", hint: "" },
            { tag: "panel rating 2.5", board: 6, item: 2, member: rating, text: "2.5", hint: "is not a whole number" },
            { tag: "panel rating -1", board: 6, item: 2, member: rating, text: "-1",
              hint: "is outside its range of 0 to " },
            { tag: "panel delay 1.5", board: 6, item: 2, member: delay, text: "1.5", hint: "is not a whole number" },
            { tag: "subfeed rating 2.5", board: 18, item: 2, member: rating, text: "2.5",
              hint: "is not a whole number" },
            { tag: "subfeed rating 30", board: 18, item: 2, member: rating, text: "30", hint: "" }
        ]
    }
    function test_numberRowsAskTheBoardsRule(data) {
        restoreUnit = true
        unit.setRole(IShellPresenter.ServiceRole)
        var tab = open(data.board, data.item)
        var browser = findChild(tab, "settingsBrowser")
        var setting = data.member + unit.breakerOffset(data.board, data.item)
        var row = browser.rowOfSetting[setting]
        verify(row !== undefined, "no row for the setting")
        var editor = browser.propertyBrowser.rowItem(row)
        tryVerify(function() { return editor.settled })
        var field = findChild(editor, "lineEdit")
        verify(field !== null)
        verify(!field.readOnly)
        var stored = unit.value(data.board, setting)

        field.text = data.text
        var taken = data.hint === ""
        compare(editor.isValid, taken)
        compare(browser.activeInvalid, !taken)
        if (taken) {
            if (Number(stored) !== Number(data.text))
                compare(Number(browser.changeList[setting]), Number(data.text))
        } else {
            var hint = findChild(field, "invalidHint").text
            compare(hint.slice(0, data.hint.length), data.hint)
            compare(browser.changeList[setting], undefined)
        }

        // The store's own answer to the same value.
        status.setSettingValue(setting, Number(data.text))
        compare(Number(unit.value(data.board, setting)), taken ? Number(data.text) : Number(stored))
    }

    function test_settingsFollowTheSelection() {
        var tab = open(1)
        var browser = findChild(tab, "settingsBrowser")
        compare(browser.settingsList[0], ConfigureUnitPresenter.TripEnabled)
        Presentation.oneLine.selectedBoardId = 6
        status.selectedItem = 2
        var o = unit.breakerOffset(6, 2)
        tryVerify(function() { return browser.settingsList[0] === ConfigureUnitPresenter.BreakerLabel + o }, 2000)
    }

    function test_deleteBreaker() {
        restoreUnit = true
        var tab = open(5, 16)
        verify(status.breakerList().indexOf(16) >= 0)
        mouseClick(findChild(tab, "deleteButton"))
        var box = tab.messageBox
        compare(box.title, "DELETE BREAKER")
        compare(box.text, "Are you sure you want to delete breaker?")
        compare(box.buttonModel.map(function(b) { return [b.name, b.ActivePath] }), [["Cancel", false], ["Delete", true]])
        box.buttonModel[0].callback === undefined || box.buttonModel[0].callback()
        verify(status.breakerList().indexOf(16) >= 0)
        box.buttonModel[1].callback()
        verify(status.breakerList().indexOf(16) < 0)
    }

    function test_clearPanel() {
        restoreUnit = true
        var tab = open(17, 0)
        verify(status.breakerList().length > 0)
        mouseClick(findChild(tab, "clearPanelButton"))
        var box = tab.messageBox
        compare(box.title, "CLEAR PANEL")
        compare(box.text, "Are you sure you want to delete all breakers from this panel?")
        compare(box.buttonModel.map(function(b) { return b.name }), ["Cancel", "Clear"])
        box.buttonModel[1].callback()
        compare(status.breakerList(), [])
    }

    // A save of a large A side takes its installed B side out: the tab asks
    // first, and Cancel keeps the B side and stores nothing.
    function test_largeSideAAsksBeforeTakingTheBSideOut() {
        unit.restoreConfiguration()
        unit.put(5, ConfigureUnitPresenter.NumPanelBoardPoles, 48)
        var tab = open(5, 0)
        var browser = findChild(tab, "settingsBrowser")
        // A threshold: a rating would queue the rating question.
        var threshold = ConfigureUnitPresenter.PhaseOverCurrentFaultThreshold + unit.breakerOffset(5, 0)
        var stored = unit.value(5, threshold)
        var edited = Number(stored) === 90 ? 80 : 90
        browser.injectPropertyChange(threshold, edited)
        verify(browser.edit)
        mouseClick(findChild(tab, "saveButton"))
        var box = tab.messageBox
        verify(box !== null, "no question")
        verify(box.text.indexOf("PBM 1 - B Side will no longer be installed.") >= 0, box.text)
        compare(box.buttonModel.map(function(b) { return b.name }), ["Cancel", "Continue"])
        box.activate(box.buttonModel[0])
        wait(50)
        compare(unit.value(6, ConfigureUnitPresenter.PanelInstalled), "Yes")
        compare(unit.value(5, threshold), stored)
        verify(browser.edit)

        mouseClick(findChild(tab, "saveButton"))
        box = tab.messageBox
        box.activate(box.buttonModel[1])
        tryCompare(hidden, "count", 1)
        tryVerify(function() { return Number(unit.value(5, threshold)) === edited })
        compare(unit.value(6, ConfigureUnitPresenter.PanelInstalled), "No")
        unit.restoreConfiguration()
    }
    // Deleting a breaker saves the panel too: the question says so.
    function test_deleteOnALargeSideANamesTheBSide() {
        unit.restoreConfiguration()
        unit.put(5, ConfigureUnitPresenter.NumPanelBoardPoles, 48)
        var tab = open(5, 16)
        mouseClick(findChild(tab, "deleteButton"))
        var box = tab.messageBox
        verify(box.text.indexOf("Are you sure you want to delete breaker?") === 0, box.text)
        verify(box.text.indexOf("PBM 1 - B Side will no longer be installed.") > 0, box.text)
        box.activate(box.buttonModel[0])
        compare(unit.value(6, ConfigureUnitPresenter.PanelInstalled), "Yes")
        verify(status.breakerList().indexOf(16) >= 0)
        unit.restoreConfiguration()
    }

    // Save shows "Please Wait" and validates in a later event turn, so the
    // message is drawn; then it stores the edit and hides the message.
    function test_saveWaitsForTheMessageToBeDrawn() {
        var tab = open(6, 2)
        var browser = findChild(tab, "settingsBrowser")
        var label = ConfigureUnitPresenter.BreakerLabel + unit.breakerOffset(6, 2)
        var stored = unit.value(6, label)
        browser.injectPropertyChange(label, "Feeder 2")
        verify(browser.edit)
        shown.clear()
        hidden.clear()
        mouseClick(findChild(tab, "saveButton"))
        compare(shown.count, 1)
        compare(shown.signalArguments[0][0], "Please Wait")
        compare(hidden.count, 0)
        tryCompare(hidden, "count", 1)
        compare(unit.value(6, label), "Feeder 2")
        verify(!browser.edit)
        unit.put(6, label, stored)
    }

    // Panel East (5) and Panel West (6) both have a breaker at slot 4. The
    // tab was opened on Panel East; the add-breaker wizard's panel box moves
    // to Panel West and is cancelled, which brings Panel East back; then the
    // panel header's box picks Panel West and its breaker 4 is deleted.
    function test_deleteActsOnTheShownPanel() {
        restoreUnit = true
        var east = installed(5)
        var west = installed(6)
        compare(east, [1, 2, 4, 6, 9, 12, 16])
        compare(west, [1, 2, 4, 7, 42])
        var tab = open(5, 0)

        status.isBreakerWizardActive = true
        var wizard = Qt.createComponent("qrc:/App/AddBreakerWizard/BreakerWizard.qml").createObject(holder)
        verify(wizard)
        wizard.numberPolesSelected(1)
        wizard.next()
        tryVerify(function() { return wizard.pageItem !== null && wizard.pageItem.panel === wizard })
        var position = wizard.pageItem
        findChild(position, "boardCombo").choose(status.groups.indexOf(Presentation.oneLine.getPanelName(6)))
        compare(status.selectedBoard, 6)
        mouseClick(findChild(position, "cancelButton"))
        compare(status.selectedBoard, 5)
        compare(Number(status.selectedItem), 0)
        verify(!status.isBreakerWizardActive)

        chooseGroup(6)
        status.selectedItem = 4
        tryVerify(function() { return findChild(tab, "deleteButton").visible })
        mouseClick(findChild(tab, "deleteButton"))
        answer(tab.messageBox, "Delete")
        compare(installed(6), [1, 2, 7, 42])
        compare(installed(5), east)
    }

    // Clear Panel on the panel the header's box picked after the tab opened.
    function test_clearActsOnTheShownPanel() {
        restoreUnit = true
        var east = installed(5)
        var tab = open(5, 0)
        chooseGroup(6)
        compare(Number(status.selectedItem), 0)
        tryVerify(function() { return findChild(tab, "clearPanelButton").visible })
        mouseClick(findChild(tab, "clearPanelButton"))
        answer(tab.messageBox, "Clear")
        compare(installed(6), [])
        compare(installed(5), east)
    }

    // The shown panel is disabled while its details are open: the status
    // screen moves to the first panel listed, and Clear Panel clears that
    // one, not the disabled panel.
    function test_clearAfterTheShownPanelIsDisabled() {
        restoreUnit = true
        var east = installed(5)
        var tab = open(5, 0)
        unit.put(5, ConfigureUnitPresenter.Enabled, "No")
        compare(status.selectedBoard, 6)
        compare(status.groups.indexOf(Presentation.oneLine.getPanelName(6)), status.selectedGroup)
        tryVerify(function() { return findChild(tab, "clearPanelButton").visible })
        mouseClick(findChild(tab, "clearPanelButton"))
        answer(tab.messageBox, "Clear")
        compare(installed(6), [])
        compare(installed(5), east)
    }

    // An edit belongs to the breaker it was made on: when another panel is
    // chosen it is dropped, so Save cannot store it on the other panel.
    function test_editsStayWithTheirBreaker() {
        var tab = open(6, 2)
        var browser = findChild(tab, "settingsBrowser")
        var label = ConfigureUnitPresenter.BreakerLabel + unit.breakerOffset(6, 2)
        var west = unit.value(6, label)
        var east = unit.value(5, label)
        browser.injectPropertyChange(label, "Feeder X")
        verify(browser.edit)
        chooseGroup(5)
        verify(!browser.edit)
        verify(!findChild(tab, "saveButton").enabled)
        compare(unit.value(5, label), east)
        compare(unit.value(6, label), west)
    }

    // A Delete question is about the breaker shown when it was asked: when
    // the selection moves on, the question goes, and nothing is deleted.
    function test_questionGoesWithTheSelection() {
        var east = installed(5)
        var west = installed(6)
        var tab = open(5, 4)
        mouseClick(findChild(tab, "deleteButton"))
        var box = tab.messageBox
        verify(box)
        chooseGroup(6)
        tryVerify(function() { return tab.messageBox === null }, 1000, "the question stayed")
        compare(installed(5), east)
        compare(installed(6), west)
    }
}
