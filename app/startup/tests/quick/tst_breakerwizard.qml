import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0
import App 1.0
import "qrc:/App/AddBreakerWizard/BreakerMath.js" as BreakerMath

// The add-breaker wizard over the status presenter and the unit
// configuration of the fixture unit.
TestCase {
    id: testCase
    name: "BreakerWizard"
    when: windowShown
    visible: true
    width: 1280
    height: 900

    readonly property var status: Presentation.statusPresenter

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
    }
    Item {
        id: holder
        anchors.fill: parent
    }

    function select(board) {
        Presentation.oneLine.selectedBoardId = board
        compare(status.selectedBoard, board)
    }
    function open(board) {
        select(board)
        // As the status panel makes it: a wizard that destroys itself.
        var c = Qt.createComponent("qrc:/App/AddBreakerWizard/BreakerWizard.qml")
        var wizard = c.createObject(holder)
        verify(wizard, c.errorString())
        return wizard
    }
    function page(wizard) {
        tryVerify(function() { return wizard.pageItem !== null && wizard.pageItem.panel === wizard })
        return wizard.pageItem
    }
    function offset(board, slot) {
        return unit.breakerOffset(board, slot)
    }
    function init() {
        unit.setRole(IShellPresenter.AdminRole)
    }
    function cleanup() {
        for (var w = 0; w < holder.children.length; ++w)
            holder.children[w].destroy()
        unit.putOption(0, ConfigureUnitPresenter.FourPoleBreakers, 0)
        unit.put(5, ConfigureUnitPresenter.PanelBoardLayout, "IN-LINE LEFT")
        unit.storeSideAPoles(6, 42)
        Presentation.oneLine.selectedBoardId = ConfigureUnitPresenter.NumBoards
        wait(5)
        for (var i = flyoutFog.children.length - 1; i >= flyoutFog.ownChildCount; --i)
            flyoutFog.children[i].destroy()
        wait(1)
    }

    function test_subfeedModuleOpensAtThePosition() {
        unit.putOption(0, ConfigureUnitPresenter.FourPoleBreakers, 1)
        var wizard = open(17)
        compare(wizard.state, "AddBreaker")
        compare(wizard.selectedPole, 1)
        compare(wizard.trainModel, ["SIZE", "POSITION", "DETAILS"])
        compare(wizard.selectedTrainIndex, 1)
        var p = page(wizard)
        verify(!findChild(p, "previousButton").enabled)
        verify(!findChild(p, "nextButton").enabled)
        // Another board on the position step: a panel board with four-pole
        // breakers adds the pole selection, and Previous comes back.
        status.selectedGroup = status.groups.indexOf(Presentation.oneLine.getPanelName(6))
        compare(status.selectedBoard, 6)
        compare(wizard.trainModel, ["SIZE", "POSITION", "POLE SELECTION", "DETAILS"])
        verify(findChild(p, "previousButton").enabled)
        mouseClick(findChild(p, "previousButton"))
        compare(wizard.state, "NumPoleSelection")
    }

    function test_fourPoleBreaker() {
        unit.putOption(0, ConfigureUnitPresenter.FourPoleBreakers, 1)
        var wizard = open(5)
        compare(wizard.state, "NumPoleSelection")
        var sizes = page(wizard)
        verify(findChild(sizes, "size_4"))
        verify(!findChild(sizes, "nextButton").enabled)
        mouseClick(findChild(sizes, "size_4"))
        compare(wizard.selectedPole, 4)
        compare(wizard.neutralLocation, ConfigureUnitPresenter.NeutralRight)
        verify(findChild(sizes, "nextButton").enabled)
        wizard.next()
        compare(wizard.state, "AddBreaker")
        var position = page(wizard)
        verify(!findChild(position, "nextButton").enabled)
        wizard.breakerIDSelected(30)
        verify(findChild(position, "nextButton").enabled)
        wizard.next()
        compare(wizard.state, "PoleSelection")
        var poles = page(wizard)
        // The neutral on the right, three pole boxes, no "none" option.
        verify(findChild(poles, "neutralRight").visible)
        verify(!findChild(poles, "neutralLeft").visible)
        verify(findChild(poles, "pole_3"))
        compare(findChild(poles, "pole_4"), null)
        var all = Presentation.configureUnit.optionsForSetting(ConfigureUnitPresenter.NeutralLocation)
        compare(poles.neutralOptions, all.slice(1))
        compare(findChild(poles, "neutralCombo").currentIndex, ConfigureUnitPresenter.NeutralRight - 1)
        // Choosing the first entry moves the neutral to the left.
        findChild(poles, "neutralCombo").choose(0)
        compare(wizard.neutralLocation, ConfigureUnitPresenter.NeutralLeft)
        verify(findChild(poles, "neutralLeft").visible)
    }

    function test_inLineRightPhases() {
        unit.put(5, ConfigureUnitPresenter.PanelBoardLayout, "IN-LINE RIGHT")
        var wizard = open(5)
        compare(status.panelLayout(), ConfigureUnitPresenter.PBInlineRight)
        wizard.numberPolesSelected(3)
        compare(wizard.neutralLocation, ConfigureUnitPresenter.NeutralNone)
        // Slots 3, 4 and 5 stand in rows 3 to 5.
        wizard.breakerIDSelected(3)
        compare(wizard.polePhase, [ConfigureUnitPresenter.PhaseC, ConfigureUnitPresenter.PhaseA,
                                   ConfigureUnitPresenter.PhaseB])
        wizard.autoFillListSelected([5, 7])
        verify(wizard.autoFillSelected)
        compare(wizard.polePhase, [1, 2, 0])
        wizard.autoFillListSelected([])
        verify(!wizard.autoFillSelected)
        compare(wizard.autoFillSelectedList, [])
    }

    // The phase each pole of a new breaker is stored on is the phase its
    // slot showed free on the one-line the wizard shows, for every layout,
    // size and slot, a neutral on either side: what the wizard stores, and
    // what a breaker enabled without phases reads (the unit
    // configuration's default).
    function test_storedPhaseIsTheOneLinePhase_data() {
        var rows = []
        var layouts = ["IN-LINE LEFT", "IN-LINE RIGHT", "SIDE-BY-SIDE"]
        var neutrals = [["no neutral", ConfigureUnitPresenter.NeutralNone],
                        ["neutral left", ConfigureUnitPresenter.NeutralLeft],
                        ["neutral right", ConfigureUnitPresenter.NeutralRight]]
        for (var w = 0; w < 2; ++w) {
            var writer = ["the wizard", "the default"][w]
            for (var l = 0; l < layouts.length; ++l) {
                for (var slot = 1; slot <= 6; ++slot) {
                    for (var poles = 1; poles <= 3; ++poles)
                        rows.push({ tag: [writer, layouts[l], poles + " pole", "slot " + slot].join(", "),
                                    wizard: w === 0, layout: layouts[l], poles: poles, slot: slot,
                                    neutral: ConfigureUnitPresenter.NeutralNone })
                    // Four-pole breakers: a neutral takes a pole of its own.
                    for (var n = 1; n < neutrals.length && slot <= 2; ++n) {
                        for (var p = 2; p <= 4; p += 2)
                            rows.push({ tag: [writer, layouts[l], p + " pole", neutrals[n][0], "slot " + slot].join(", "),
                                        wizard: w === 0, layout: layouts[l], poles: p, slot: slot,
                                        neutral: neutrals[n][1] })
                    }
                }
            }
        }
        return rows
    }
    function sceneBox(scene, pole) {
        for (var i = 0; i < scene.boxes.length; ++i)
            if (scene.boxes[i].first === pole)
                return scene.boxes[i]
        return null
    }
    // A breaker box's pole labels as drawn, from the top.
    function drawnLabels(box) {
        var column = findChild(box, "poleLabels")
        var texts = []
        for (var i = 0; i < column.children.length; ++i)
            if (column.children[i].text !== undefined)
                texts.push(column.children[i])
        texts.sort(function(a, b) { return a.y - b.y })
        return texts.map(function(t) { return t.text })
    }
    Component {
        id: panelScene
        Loader { source: "qrc:/App/OneLine/PanelOneLine.qml" }
    }
    function test_storedPhaseIsTheOneLinePhase(data) {
        unit.putOption(0, ConfigureUnitPresenter.FourPoleBreakers, data.neutral !== ConfigureUnitPresenter.NeutralNone ? 1 : 0)
        unit.put(5, ConfigureUnitPresenter.PanelBoardLayout, data.layout)
        select(5)
        status.selectedItem = 0
        status.clearPanel(5)
        compare(status.breakerList(), [])
        var step = data.layout === "SIDE-BY-SIDE" ? 2 : 1
        var covered = []
        for (var k = 0; k < data.poles; ++k)
            covered.push(data.slot + k * step)
        var o = offset(5, data.slot)

        var shown = {}
        if (!data.wizard) {
            var before = createTemporaryObject(panelScene, testCase).item
            tryVerify(function() { return before.lines.length > 0 }, 2000, "the panel was not drawn")
            for (var c = 0; c < covered.length; ++c)
                shown[covered[c]] = sceneBox(before, covered[c]).itemText
            unit.put(5, ConfigureUnitPresenter.BreakerNumPoles + o, data.poles)
            unit.putOption(5, ConfigureUnitPresenter.NeutralLocation + o, data.neutral)
            unit.putOption(5, ConfigureUnitPresenter.BreakerEnabled + o, 1)
            unit.rebuildBoards()
        } else {
            var wizard = open(5)
            var sizes = page(wizard)
            // The boxes in their column, one below the other.
            tryVerify(function() { return findChild(sizes, "size_3").y > findChild(sizes, "size_1").y })
            mouseClick(findChild(sizes, "size_" + data.poles))
            compare(wizard.selectedPole, data.poles)
            mouseClick(findChild(sizes, "nextButton"))
            compare(wizard.state, "AddBreaker")
            var position = page(wizard)
            tryVerify(function() { return position.scene && sceneBox(position.scene, data.slot) !== null },
                      2000, "the wizard's panel was not drawn")
            // What the one-line the wizard shows says of each slot.
            for (var d = 0; d < covered.length; ++d)
                shown[covered[d]] = sceneBox(position.scene, covered[d]).itemText
            mouseClick(sceneBox(position.scene, data.slot))
            compare(wizard.breakerID, data.slot)
            mouseClick(findChild(position, "nextButton"))
            if (data.neutral !== ConfigureUnitPresenter.NeutralNone) {
                compare(wizard.state, "PoleSelection")
                var poles = page(wizard)
                // A four-pole breaker is offered no "none".
                findChild(poles, "neutralCombo").choose(data.poles === 4 ? data.neutral - 1 : data.neutral)
                compare(wizard.neutralLocation, data.neutral)
                mouseClick(findChild(poles, "nextButton"))
            }
            compare(wizard.state, "Details")
            var destroyed = false
            wizard.Component.destruction.connect(function() { destroyed = true })
            mouseClick(findChild(page(wizard), "nextButton"))
            tryVerify(function() { return destroyed }, 3000, "the wizard did not end")
        }
        for (var e = 0; e < covered.length; ++e)
            verify(/^Phase [ABC] - Available$/.test(shown[covered[e]]), shown[covered[e]])

        var after = createTemporaryObject(panelScene, testCase).item
        tryVerify(function() { return after.lines.length > 0 && sceneBox(after, data.slot) !== null
                                      && sceneBox(after, data.slot).installed }, 2000, "the breaker was not drawn")
        var box = sceneBox(after, data.slot)
        compare(box.covers, covered)
        var labels = drawnLabels(box)
        compare(labels.length, data.poles)
        var phases = 0
        for (var r = 0; r < covered.length; ++r) {
            if (labels[r] === "N")
                continue
            ++phases
            compare("Phase " + labels[r] + " - Available", shown[covered[r]], "slot " + covered[r])
        }
        compare(phases, data.poles - (data.neutral !== ConfigureUnitPresenter.NeutralNone ? 1 : 0))
        unit.restoreConfiguration()
    }

    // The details page of a one-pole breaker on a board, auto-filled over
    // the given slots when there are more than one.
    function toDetails(board, slots) {
        var wizard = open(board)
        wizard.numberPolesSelected(1)
        wizard.next()
        if (slots.length > 1)
            wizard.autoFillListSelected(slots)
        else
            wizard.breakerIDSelected(slots[0])
        wizard.next()
        compare(wizard.state, "Details")
        return wizard
    }
    function optionValue(board, setting, index) {
        return Presentation.statusPresenter.valueForOption(setting, index)
    }

    function test_autoFillCopiesAllButTheLabel() {
        var slots = [20, 21, 22]
        var labels = slots.map(function(s) {
            return String(unit.value(5, ConfigureUnitPresenter.BreakerLabel + offset(5, s)))
        })
        var wizard = toDetails(5, slots)
        var details = page(wizard)
        var browser = findChild(details, "settingsBrowser")
        var o = offset(5, 20)
        // No label row in auto-fill mode.
        verify(browser.settingsList.indexOf(ConfigureUnitPresenter.BreakerLabel + o) < 0)
        verify(browser.settingsList.indexOf(ConfigureUnitPresenter.BreakerRating + o) >= 0)
        var rating = ConfigureUnitPresenter.BreakerRating + o
        // A rating other than the stored one.
        var options = status.optionsForSetting(rating)
        var stored = String(unit.value(5, rating))
        var newRating = options.length > 0 ? options.filter(function(v) { return String(v) !== stored })[0] : "25"
        browser.injectPropertyChange(rating, options.length > 0 ? options.indexOf(newRating) : 25)
        compare(String(details.changeList[rating]), String(newRating))
        var fault = ConfigureUnitPresenter.OverCurrentFaultEnabled + o
        var faultValue = status.valueForOption(fault, 0)
        browser.injectPropertyChange(fault, 0)
        var destroyed = false
        wizard.Component.destruction.connect(function() { destroyed = true })
        mouseClick(findChild(details, "nextButton"))
        tryVerify(function() { return destroyed }, 3000, "the wizard did not end")
        for (var i = 0; i < slots.length; ++i) {
            var so = offset(5, slots[i])
            compare(String(unit.value(5, ConfigureUnitPresenter.BreakerRating + so)), String(newRating), "slot " + slots[i])
            compare(unit.value(5, ConfigureUnitPresenter.OverCurrentFaultEnabled + so), faultValue)
            compare(String(unit.value(5, ConfigureUnitPresenter.BreakerLabel + so)), labels[i])
            compare(status.breakerList().indexOf(slots[i]) >= 0, true, "slot " + slots[i] + " installed")
        }
        verify(!status.isBreakerWizardActive)
    }

    function test_failedValidationStoresNothing() {
        unit.storeSideAPoles(6, 84)
        var enabled = ConfigureUnitPresenter.BreakerEnabled + offset(6, 8)
        var before = unit.value(6, enabled)
        var wizard = toDetails(6, [8])
        var details = page(wizard)
        compare(details.changeList[ConfigureUnitPresenter.BreakerNumPoles + offset(6, 8)], 1)
        var destroyed = false
        wizard.Component.destruction.connect(function() { destroyed = true })
        mouseClick(findChild(details, "nextButton"))
        tryVerify(function() { return details.messageBox !== null }, 3000, "no validation message")
        var box = details.messageBox
        compare(box.title, "ADD BREAKER")
        verify(box.text.indexOf("Validation has failed.  Please review the changes made.") === 0)
        verify(box.text.indexOf("large panel") > 0, box.text)
        compare(box.buttonModel.length, 1)
        compare(box.buttonModel[0].name, "OK")
        compare(unit.value(6, enabled), before)
        verify(status.breakerList().indexOf(8) < 0)
        box.activate(box.buttonModel[0])
        tryVerify(function() { return destroyed }, 3000, "OK did not end the wizard")
        compare(unit.value(6, enabled), before)
    }

    // Adding a breaker to a large A side saves it and takes the installed B
    // side out: the wizard asks first, and Cancel keeps the B side.
    function test_largeSideAAsksBeforeTakingTheBSideOut() {
        unit.put(5, ConfigureUnitPresenter.NumPanelBoardPoles, 48)
        var enabled = ConfigureUnitPresenter.BreakerEnabled + offset(5, 45)
        var wizard = toDetails(5, [45])
        var details = page(wizard)
        var destroyed = false
        wizard.Component.destruction.connect(function() { destroyed = true })
        mouseClick(findChild(details, "nextButton"))
        var box = details.messageBox
        verify(box !== null, "no question")
        verify(box.text.indexOf("PBM 1 - B Side will no longer be installed.") >= 0, box.text)
        compare(box.buttonModel.map(function(b) { return b.name }), ["Cancel", "Continue"])
        box.activate(box.buttonModel[0])
        wait(50)
        verify(!destroyed)
        compare(wizard.state, "Details")
        compare(unit.value(6, ConfigureUnitPresenter.PanelInstalled), "Yes")
        compare(unit.value(5, enabled), "No")

        mouseClick(findChild(details, "nextButton"))
        box = details.messageBox
        box.activate(box.buttonModel[1])
        tryVerify(function() { return destroyed }, 3000, "the wizard did not end")
        compare(unit.value(5, enabled), "Yes")
        compare(unit.value(6, ConfigureUnitPresenter.PanelInstalled), "No")
        unit.restoreConfiguration()
    }

    // With no free position for the chosen size the position step says so.
    function test_noFreePositionIsExplained() {
        unit.put(5, ConfigureUnitPresenter.NumPanelBoardPoles, 2)
        var wizard = open(5)
        wizard.numberPolesSelected(3)
        wizard.next()
        var position = page(wizard)
        var note = findChild(position, "noPositionText")
        tryVerify(function() { return note.visible })
        compare(note.text, "No free position on this panel for a 3-pole breaker.")
        verify(!findChild(position, "nextButton").enabled)
        wizard.destroy()
        unit.restoreConfiguration()

        var other = open(5)
        other.numberPolesSelected(1)
        other.next()
        var free = page(other)
        wait(100)
        verify(!findChild(free, "noPositionText").visible)
    }

    // Back to the size and another size chosen: the position, the pole
    // phases and the auto-fill slots chosen for the old size go, and Next
    // waits for a position for the new one.
    function test_sizeChangeClearsThePosition() {
        var wizard = open(6)
        mouseClick(findChild(page(wizard), "size_1"))
        mouseClick(findChild(page(wizard), "nextButton"))
        compare(wizard.state, "AddBreaker")
        var position = page(wizard)
        verify(!findChild(position, "nextButton").enabled)
        wizard.breakerIDSelected(8)
        compare(wizard.polePhase.length, 1)
        verify(findChild(position, "nextButton").enabled)
        mouseClick(findChild(position, "nextButton"))
        compare(wizard.state, "Details")
        mouseClick(findChild(page(wizard), "previousButton"))
        compare(wizard.state, "AddBreaker")
        mouseClick(findChild(page(wizard), "previousButton"))
        compare(wizard.state, "NumPoleSelection")

        // The same size again keeps what was chosen for it.
        mouseClick(findChild(page(wizard), "size_1"))
        compare(wizard.breakerID, 8)
        compare(wizard.polePhase.length, 1)
        // As auto-fill had chosen them for one pole.
        wizard.autoFillListSelected([8, 12])
        verify(wizard.autoFillSelected)

        mouseClick(findChild(page(wizard), "size_3"))
        compare(wizard.selectedPole, 3)
        compare(wizard.breakerID, 0)
        compare(wizard.polePhase, [])
        compare(wizard.autoFillSelected, false)
        compare(wizard.autoFillSelectedList, [])
        mouseClick(findChild(page(wizard), "nextButton"))
        compare(wizard.state, "AddBreaker")
        position = page(wizard)
        wait(50)
        verify(!findChild(position, "nextButton").enabled, "Next without a position for three poles")
        verify(!position.scene || position.scene.slotSelected <= 0)

        // A place for three poles: slots 8, 10 and 12 of the side-by-side
        // panel are free.
        wizard.breakerIDSelected(8)
        compare(wizard.polePhase.length, 3)
        mouseClick(findChild(position, "nextButton"))
        compare(wizard.state, "Details")
        var destroyed = false
        wizard.Component.destruction.connect(function() { destroyed = true })
        mouseClick(findChild(page(wizard), "nextButton"))
        tryVerify(function() { return destroyed }, 3000, "the wizard did not end")
        var o = offset(6, 8)
        compare(unit.value(6, ConfigureUnitPresenter.BreakerEnabled + o), "Yes")
        compare(Number(unit.value(6, ConfigureUnitPresenter.BreakerNumPoles + o)), 3)
        for (var slot = 10; slot <= 12; slot += 2)
            compare(unit.value(6, ConfigureUnitPresenter.BreakerEnabled + offset(6, slot)), "No", "slot " + slot)
        unit.restoreConfiguration()
    }

    // No path stores a breaker over slots that another enabled breaker
    // holds: slot 3 of the side-by-side panel is the second pole of Rack 1.
    function test_breakerOverAnotherIsRefused_data() {
        return [
            { tag: "the settings store", write: function(o) {
                Settings.setValue("PBM 1 - B Side/PanelBranchBreakers/2", "BreakerEnabled", "Yes") } },
            { tag: "the unit configuration", write: function(o) {
                Presentation.configureUnit.setSettingValue(6, ConfigureUnitPresenter.BreakerEnabled + o, "Yes") } },
            { tag: "the status presenter", write: function(o) {
                select(6)
                status.setSettingValue(ConfigureUnitPresenter.BreakerEnabled + o, "Yes") } },
            { tag: "the wizard", wizard: true }
        ]
    }
    function test_breakerOverAnotherIsRefused(data) {
        // Each path from the fixture's unit, whatever a path before left.
        unit.restoreConfiguration()
        var o = offset(6, 3)
        var enabled = ConfigureUnitPresenter.BreakerEnabled + o
        compare(unit.value(6, enabled), "No")
        var records = unit.panelRecord(6)
        if (!data.wizard) {
            data.write(o)
            compare(unit.value(6, enabled), "No")
            return
        }
        var wizard = toDetails(6, [3])
        var details = page(wizard)
        mouseClick(findChild(details, "nextButton"))
        tryVerify(function() { return details.messageBox !== null }, 3000, "no validation message")
        verify(details.messageBox.text.indexOf("Validation has failed.") === 0, details.messageBox.text)
        verify(details.messageBox.text.indexOf("Panel West - Branch 3 on slot 3 takes slot 3, which Rack 1 on slot 1 holds.")
               > 0, details.messageBox.text)
        compare(unit.value(6, enabled), "No")
        compare(unit.panelRecord(6), records)
    }

    function test_detailsInjectsCtsAndVoltagePaths() {
        // A one-pole breaker at slot 8 of the B side (side by side): right
        // hand, phase A, so the B side's phase X path.
        var wizard = toDetails(6, [8])
        var details = page(wizard)
        var o = offset(6, 8)
        compare(wizard.polePhase, [ConfigureUnitPresenter.PhaseA])
        var c = Presentation.configureUnit.getDefaultCTModuleForBreaker(6, 8, 1, 1)
        var ct = Presentation.configureUnit.ctValueFromIndex(6, ConfigureUnitPresenter.BreakerCT1, c)
        compare(details.changeList[ConfigureUnitPresenter.BreakerCT1 + o], ct)
        var expected = status.valueForOption(ConfigureUnitPresenter.VoltageIndex, ConfigureUnitPresenter.PanelBPathPhaseX)
        var found = false
        for (var k = 0; k < details.changeList.length; ++k) {
            if (k >= ConfigureUnitPresenter.StartBreakerConfig || details.changeList[k] === undefined)
                continue
            // The one CT setting of the change: the VoltageIndex of CT c.
            compare(k, BreakerMath.ctVoltageIndexSetting(c))
            compare(Presentation.configureUnit.settingLabel(k), Presentation.configureUnit.settingLabel(
                        ConfigureUnitPresenter.VoltageIndex))
            compare(details.changeList[k], expected)
            found = true
        }
        verify(found, "no CT voltage path in the change")
        compare(details.changeList[ConfigureUnitPresenter.BreakerEnabled + o], status.valueForOption(
                    ConfigureUnitPresenter.BreakerEnabled + o, 1))
    }

    function test_cancelLeaves() {
        var wizard = open(5)
        status.isBreakerWizardActive = true
        var destroyed = false
        wizard.Component.destruction.connect(function() { destroyed = true })
        mouseClick(findChild(page(wizard), "cancelButton"))
        verify(!status.isBreakerWizardActive)
        compare(Number(status.selectedItem), 0)
        tryVerify(function() { return destroyed })
    }

    // Cancel after another panel was chosen in the wizard's panel box
    // brings back the panel and the breaker the status panel showed, also
    // once that panel's one-line scene has drawn again.
    function test_cancelAfterAnotherPanelRestoresTheBreaker() {
        select(5)
        // As the unit's scene opens it: an overlay in the fog, which the
        // wizard above it disables until it closes.
        var c = Qt.createComponent("qrc:/App/Panels/BaseStatusPanel.qml")
        var statusPanel = c.createObject(flyoutFog, { isOverlay: true })
        verify(statusPanel, c.errorString())
        statusPanel.anchors.fill = flyoutFog
        tryVerify(function() { return findChild(statusPanel, "mains") !== null }, 2000, "the panel's scene")
        var breaker = status.breakerList()[2]
        verify(breaker > 0)
        status.selectedItem = breaker
        var group = status.selectedGroup
        var title = status.statusDetailsPanelTitle
        verify(title !== "")
        var wizard = statusPanel.openWizard()
        wizard.numberPolesSelected(1)
        wizard.next()
        var p = page(wizard)
        var other = status.groups.indexOf(Presentation.oneLine.getPanelName(6))
        verify(other >= 0 && other !== group)
        findChild(p, "boardCombo").currentIndex = other
        compare(status.selectedBoard, 6)
        mouseClick(findChild(p, "cancelButton"))
        tryVerify(function() { return statusPanel.wizard === null })
        wait(50)
        compare(status.selectedBoard, 5)
        compare(status.selectedGroup, group)
        compare(Number(status.selectedItem), breaker)
        compare(status.statusDetailsPanelTitle, title)
    }
}
