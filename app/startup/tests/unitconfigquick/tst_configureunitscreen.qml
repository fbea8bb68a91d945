import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0
import App 1.0

// The configure unit screen's details panel and the configure wizard over
// the program's unit configuration presenter and the view tests' unit:
// rows without conversion warnings, the dependent output current, and the
// questions before saves that discard configuration. Every warning logged
// during a test fails it.
TestCase {
    id: testCase
    name: "ConfigureUnitScreen"
    when: windowShown
    visible: true
    width: 1000
    height: 700

    readonly property var configureUnit: Presentation.configureUnit
    readonly property var settings: Presentation.settings
    // What the panel names the boards by.
    readonly property string sideA: "PBM 1 - Unit and A Side"
    readonly property string sideB: "PBM 1 - B Side"

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
    }
    Component {
        id: detailsComponent
        ConfigureUnitDetailsPanel {
            width: 590
            height: 600
        }
    }
    Component {
        id: listComponent
        ConfigureUnitPanel {
            width: 400
            height: 600
        }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }
    Component {
        id: wizardComponent
        GettingStartedWizard {
            width: 1000
            height: 700
        }
    }

    function init() {
        unit.collectWarnings()
        // The screen and the wizard of the Service menu.
        unit.setRole(IShellPresenter.ServiceRole)
    }
    function cleanup() {
        var popups = flyoutFog.popups()
        for (var i = 0; i < popups.length; ++i)
            popups[i].destroy()
        tryCompare(flyoutFog, "popupCount", 0)
        settings.useSettingsCache = false
        unit.restoreConfiguration()
        var warnings = unit.takeWarnings()
        unit.stopCollectingWarnings()
        compare(warnings, [], "warnings were logged")
    }

    function open(board) {
        verify(unit.selectConfigureUnitBoard(board), "board " + board + " is listed")
        var panel = createTemporaryObject(detailsComponent, testCase)
        tryVerify(function() { return panel.browser.propertyBrowser.model.length > 0 }, 5000)
        return panel
    }
    function row(panel, setting) {
        return panel.browser.propertyBrowser.model[panel.browser.rowOfSetting[setting]]
    }
    // The enabled breakers of a board among its 84 slots.
    function enabledBreakers(board) {
        var slots = []
        for (var slot = 1; slot <= 84; ++slot) {
            if (unit.value(board, unit.breakerOffset(board, slot) + ConfigureUnitPresenter.BreakerEnabled) === "Yes")
                slots.push(slot)
        }
        return slots
    }
    // The board list's rows as its panel shows them: name and enabled mark.
    function listRows(list) {
        var rows = []
        for (var r = 0; r < list.model.rowCount(); ++r)
            rows.push(list.model.data(list.model.index(r, 0)) + " | " + list.model.data(list.model.index(r, 1)))
        return rows
    }
    function otherOption(board, setting) {
        var options = configureUnit.optionsForSetting(setting)
        var stored = options.indexOf(String(unit.value(board, setting)))
        return stored === 0 ? 1 : 0
    }

    function test_collector_sees_what_qml_and_cpp_log() {
        unit.logWarning("planted in C++")
        console.warn("planted in QML")
        var warnings = unit.takeWarnings()
        verify(warnings.indexOf("planted in C++") >= 0, warnings)
        verify(warnings.some(function(w) { return w.indexOf("planted in QML") >= 0 }), warnings)
    }

    // A number row judges an entry by the catalogue's rule for the board
    // shown, the rule the store holds the board's writes to: a subfeed
    // module's mains breaker is numbered 0 to 2 (the unit holds two subfeed
    // panelboards at most), its subfeed breakers 0 to 36. What the row
    // refuses, with the rule's reason, a single write refuses too.
    function test_number_rows_ask_the_boards_rule_data() {
        return [
            { tag: "mains 2", slot: 0, text: "2", hint: "" },
            { tag: "mains 3", slot: 0, text: "3", hint: "is outside its range of 0 to 2" },
            { tag: "subfeed 3", slot: 1, text: "3", hint: "" },
            { tag: "subfeed 37", slot: 1, text: "37", hint: "is outside its range of 0 to 36" },
            { tag: "subfeed 2.5", slot: 1, text: "2.5", hint: "is not a whole number" }
        ]
    }
    function test_number_rows_ask_the_boards_rule(data) {
        var board = 18
        var panel = open(board)
        var setting = ConfigureUnitPresenter.LogicalBreakerID + unit.breakerOffset(board, data.slot)
        var index = panel.browser.rowOfSetting[setting]
        verify(index !== undefined, "no row for the setting")
        var rows = panel.browser.propertyBrowser
        rows.listView.positionViewAtIndex(index, ListView.Beginning)
        var editor = null
        tryVerify(function() { editor = rows.rowItem(index); return editor !== null && editor.settled })
        var field = findChild(editor, "lineEdit")
        verify(field !== null)
        var stored = unit.value(board, setting)

        field.text = data.text
        var taken = data.hint === ""
        compare(editor.isValid, taken)
        if (!taken) {
            compare(findChild(field, "invalidHint").text, data.hint)
            compare(panel.browser.changeList[setting], undefined)
        }
        configureUnit.setSettingValue(setting, Number(data.text))
        compare(Number(unit.value(board, setting)), taken ? Number(data.text) : Number(stored))
        // A refused single write is logged.
        compare(unit.takeWarnings().length > 0, !taken)
    }

    // The editor of a row, scrolled into view.
    function rowEditor(panel, setting) {
        var index = panel.browser.rowOfSetting[setting]
        verify(index !== undefined, "no row for setting " + setting)
        var rows = panel.browser.propertyBrowser
        rows.listView.positionViewAtIndex(index, ListView.Beginning)
        var editor = null
        tryVerify(function() { editor = rows.rowItem(index); return editor !== null && editor.settled })
        return editor
    }

    // Enabling a third subfeed panelboard's mains breaker proposes a panel
    // number past the last, and its row says why: there is no room for
    // another subfeed panelboard.
    function test_third_subfeed_panelboard_says_why() {
        var third = 19
        var mains = unit.breakerOffset(third, 0)
        unit.put(third, ConfigureUnitPresenter.Enabled, "Yes")
        unit.put(third, mains + ConfigureUnitPresenter.BreakerEnabled, "Yes")
        unit.put(third, mains + ConfigureUnitPresenter.LogicalBreakerID, 2)
        var board = 18
        var number = unit.breakerOffset(board, 0) + ConfigureUnitPresenter.LogicalBreakerID
        // Unnumbered, so that switching its mains breaker on hands one out.
        unit.put(board, number, 0)
        var panel = open(board)
        panel.browser.injectPropertyChange(unit.breakerOffset(board, 0) + ConfigureUnitPresenter.BreakerEnabled, 1)
        panel.browser.flushChanges()
        compare(Number(panel.browser.changeList[number]), 3)
        var editor = rowEditor(panel, number)
        var field = findChild(editor, "lineEdit")
        compare(field.text, "3")
        verify(!editor.isValid)
        compare(findChild(field, "invalidHint").text,
                "is outside its range of 0 to 2: too many subfeed panelboards, the unit holds 2 at most")
        verify(!findChild(panel, "saveButton").enabled)
    }

    // A row whose text its rule refused, scrolled away and back, shows that
    // text again, red: Save waits with the reason in view.
    function test_refused_row_scrolled_back_stays_red() {
        var panel = open(5)
        var save = findChild(panel, "saveButton")
        var name = ConfigureUnitPresenter.BoardName
        var editor = rowEditor(panel, name)
        var field = findChild(editor, "lineEdit")
        field.text = "\u200b"
        verify(!editor.isValid)
        verify(panel.browser.activeInvalid)
        verify(!save.enabled)

        var rows = panel.browser.propertyBrowser
        rows.listView.positionViewAtEnd()
        tryVerify(function() { return rows.rowItem(panel.browser.rowOfSetting[name]) === null }, 2000,
                  "the row stayed made")
        editor = rowEditor(panel, name)
        field = findChild(editor, "lineEdit")
        compare(field.text, "\u200b")
        verify(!editor.isValid)
        compare(findChild(field, "invalidHint").text, "is blank")
        verify(!save.enabled)

        field.text = "Panel North"
        verify(editor.isValid)
        verify(!panel.browser.activeInvalid)
        verify(save.enabled)
    }

    function test_panel_board_rows_show_pending_options() {
        var panel = open(5)
        var aux = ConfigureUnitPresenter.BreakerAuxSensing
        var option = otherOption(5, aux)
        panel.browser.injectPropertyChange(aux, option)

        compare(panel.browser.changeList[aux], configureUnit.optionsForSetting(aux)[option])
        compare(row(panel, aux)["default"], option)
        compare(unit.takeWarnings(), [])
    }

    function test_output_current_follows_the_power_rating() {
        var panel = open(3)
        var volts = parseInt(unit.value(0, ConfigureUnitPresenter.MainsVoltageRating))
        verify(volts > 0)
        var current = Math.floor(327 * 1000 / (volts * 1.7320508075688772) + 0.5)
        verify(current !== unit.value(3, ConfigureUnitPresenter.XfmrOutputCurrentRating))

        panel.browser.injectPropertyChange(ConfigureUnitPresenter.XfmrOutputPowerRating, 327)
        panel.browser.flushChanges()
        compare(panel.browser.changeList[ConfigureUnitPresenter.XfmrOutputCurrentRating], current)
        compare(row(panel, ConfigureUnitPresenter.XfmrOutputCurrentRating)["default"], current)

        mouseClick(findChild(panel, "saveButton"))
        tryCompare(panel.browser, "edit", false)
        compare(unit.value(3, ConfigureUnitPresenter.XfmrOutputPowerRating), 327)
        compare(unit.value(3, ConfigureUnitPresenter.XfmrOutputCurrentRating), current)
    }

    // Switching the transformer out: what the screen proposes for its name
    // and temperature alarms is what its Save stores, and what a write of
    // the switch alone stores.
    function test_transformer_switched_out_alike() {
        var followers = [ConfigureUnitPresenter.BoardName, ConfigureUnitPresenter.XfmrHighTempFaultEnabled,
                         ConfigureUnitPresenter.XfmrHighTempWarningEnabled,
                         ConfigureUnitPresenter.XfmrTempSensorFailEnabled]
        var stored = function() { return followers.map(function(f) { return unit.value(3, f) }) }
        compare(unit.value(3, ConfigureUnitPresenter.XfmrInstalled), "Yes")
        var panel = open(3)
        panel.browser.injectPropertyChange(ConfigureUnitPresenter.XfmrInstalled, 0)
        panel.browser.flushChanges()
        var proposed = followers.map(function(f) {
            var pending = panel.browser.changeList[f]
            return pending !== undefined ? pending : unit.value(3, f)
        })
        compare(proposed, ["System", "No", "No", "No"])

        mouseClick(findChild(panel, "saveButton"))
        tryCompare(panel.browser, "edit", false)
        compare(unit.value(3, ConfigureUnitPresenter.XfmrInstalled), "No")
        compare(stored(), proposed)

        unit.restoreConfiguration()
        compare(unit.value(3, ConfigureUnitPresenter.XfmrInstalled), "Yes")
        configureUnit.setSettingValue(3, ConfigureUnitPresenter.XfmrInstalled, "No")
        compare(stored(), proposed)
    }

    // A layout, pole-count or CT-interface change clears the panel's
    // breakers on save: the panel asks first, naming them.
    function test_clearing_save_asks_data() {
        return [
            { tag: "layout", board: 5, setting: ConfigureUnitPresenter.PanelBoardLayout, option: true,
              text: "Changing this clears all 7 breakers of " + sideA + ". Continue?",
              cleared: [5] },
            // Every breaker goes, those beyond the new count included.
            { tag: "fewer poles", board: 5, setting: ConfigureUnitPresenter.NumPanelBoardPoles, value: 12,
              text: "Changing this clears all 7 breakers of " + sideA + ". Continue?",
              cleared: [5] },
            { tag: "large A side over an installed B side", board: 5,
              setting: ConfigureUnitPresenter.NumPanelBoardPoles, value: 48,
              text: "Changing this clears all 7 breakers of " + sideA + " and all 5 breakers of " + sideB
                    + ". " + sideB + " will no longer be installed. Continue?",
              cleared: [5, 6] },
            { tag: "B side CT interface", board: 6, setting: ConfigureUnitPresenter.Branch1CtInterface,
              option: true, text: "Changing this clears all 5 breakers of " + sideB + ". Continue?",
              cleared: [6] }
        ]
    }
    function test_clearing_save_asks(data) {
        var before = { 5: enabledBreakers(5), 6: enabledBreakers(6) }
        compare(before[5].length, 7)
        compare(before[6].length, 5)
        var stored = unit.value(data.board, data.setting)
        var panel = open(data.board)
        var value = data.option ? otherOption(data.board, data.setting) : data.value
        panel.browser.injectPropertyChange(data.setting, value)
        var pending = panel.browser.changeList[data.setting]

        // Cancel: nothing stored, nothing cleared, the edit stays.
        mouseClick(findChild(panel, "saveButton"))
        tryVerify(function() { return panel.messageBox !== null })
        compare(panel.messageBox.text, data.text)
        compare(panel.messageBox.buttonModel.map(function(b) { return [b.name, b.ActivePath === true] }),
                [["Cancel", false], ["Continue", true]])
        mouseClick(findChild(panel.messageBox, "button0"))
        tryCompare(flyoutFog, "popupCount", 0)
        wait(20)
        compare(unit.value(data.board, data.setting), stored)
        compare(enabledBreakers(5), before[5])
        compare(enabledBreakers(6), before[6])
        compare(panel.browser.changeList[data.setting], pending)

        // Continue: the save runs and clears what the question named.
        mouseClick(findChild(panel, "saveButton"))
        tryVerify(function() { return panel.messageBox !== null })
        mouseClick(findChild(panel.messageBox, "button1"))
        tryCompare(panel.browser, "edit", false)
        compare(unit.value(data.board, data.setting), pending)
        for (var board = 5; board <= 6; ++board) {
            var left = enabledBreakers(board)
            if (data.cleared.indexOf(board) >= 0)
                compare(left, [], "board " + board)
            else
                compare(left, before[board], "board " + board)
        }
    }

    // A board switched off stays on this screen's list, marked as not
    // enabled, so that it can be switched on again; the Save that takes it
    // out of the other lists asks first, and Cancel stores nothing.
    function test_board_switched_off_stays_reachable() {
        var sfm2 = "SFM 2"
        // A mains breaker number the screen takes (the fixture's is beyond it).
        unit.put(18, unit.breakerOffset(18, 0) + ConfigureUnitPresenter.LogicalBreakerID, 0)
        var list = createTemporaryObject(listComponent, testCase)
        verify(listRows(list).indexOf(sfm2 + " | Enabled") >= 0, listRows(list))
        var panel = open(18)
        var enabled = ConfigureUnitPresenter.Enabled
        panel.browser.injectPropertyChange(enabled, otherOption(18, enabled))

        mouseClick(findChild(panel, "saveButton"))
        tryVerify(function() { return panel.messageBox !== null })
        compare(panel.messageBox.text, sfm2 + " will no longer be enabled: it leaves Initialize Boards, the update "
                + "wizard and the one-line, and stays here as \"Not enabled\". Continue?")
        mouseClick(findChild(panel.messageBox, "button0"))
        tryCompare(flyoutFog, "popupCount", 0)
        wait(20)
        compare(unit.value(18, enabled), "Yes")

        mouseClick(findChild(panel, "saveButton"))
        tryVerify(function() { return panel.messageBox !== null })
        mouseClick(findChild(panel.messageBox, "button1"))
        tryCompare(panel.browser, "edit", false)
        compare(unit.value(18, enabled), "No")
        verify(listRows(list).indexOf(sfm2 + " | Not enabled") >= 0, listRows(list))
        compare(panel.title, sfm2)
        list.destroy()
        var reopened = createTemporaryObject(listComponent, testCase)
        verify(listRows(reopened).indexOf(sfm2 + " | Not enabled") >= 0, listRows(reopened))

        // Switched on again from the same screen, with no question.
        verify(unit.selectConfigureUnitBoard(18))
        var again = open(18)
        again.browser.injectPropertyChange(enabled, otherOption(18, enabled))
        mouseClick(findChild(again, "saveButton"))
        tryCompare(again.browser, "edit", false)
        compare(again.messageBox, null)
        compare(unit.value(18, enabled), "Yes")
        verify(listRows(reopened).indexOf(sfm2 + " | Enabled") >= 0, listRows(reopened))
    }

    // A subfeed module's mains breaker switched on and its panel named in
    // one Save: the store holds the name and the panel number that the
    // records sent to the boards hold.
    function test_subfeed_panelboard_named_in_its_save() {
        var board = 18
        var mains = unit.breakerOffset(board, 0)
        // Its mains breaker was never on: it has no panel number yet.
        unit.put(board, mains + ConfigureUnitPresenter.LogicalBreakerID, 0)
        var panel = open(board)
        panel.browser.injectPropertyChange(mains + ConfigureUnitPresenter.BreakerEnabled, 1)
        panel.browser.flushChanges()
        // SFM 1's panelboard is number 1: the next free number is proposed.
        compare(panel.browser.changeList[ConfigureUnitPresenter.BoardName], "Subfeed PB 2")
        panel.browser.injectPropertyChange(ConfigureUnitPresenter.BoardName, "East Wing")

        mouseClick(findChild(panel, "saveButton"))
        tryCompare(panel.browser, "edit", false)
        var record = unit.panelRecord(board)
        compare(record.name, "East Wing")
        compare(unit.value(board, ConfigureUnitPresenter.BoardName), record.name)
        compare(unit.value(board, mains + ConfigureUnitPresenter.LogicalBreakerID), 2)
        compare(record.number, 2)
        compare(unit.value(board, ConfigureUnitPresenter.LogicalPanelID), record.number)
    }

    // A model number its rule refuses (ending in a tab) keeps the row red
    // and Save off; a save made all the same says which field and why, and
    // the wizard stays, the unit as it was.
    function test_wizard_refused_model_number() {
        var model = settings.settingValue(ISettings.ModelNumber)
        settings.useSettingsCache = true
        var wizard = createTemporaryObject(wizardComponent, testCase)
        tryVerify(function() { return wizard.pageItem !== null })
        var done = createTemporaryObject(spyComponent, testCase, { target: wizard, signalName: "done" })
        var page = wizard.pageItem
        var editor = null
        tryVerify(function() { editor = page.browser.propertyBrowser.rowItem(0); return editor !== null && editor.settled })
        compare(editor.settingId, ISettings.ModelNumber)
        var field = findChild(editor, "lineEdit")
        field.text = "QS23AAAAAAA3AAAA\t"
        verify(!editor.isValid)
        compare(wizard.presenter.invalidFields, [ISettings.ModelNumber])
        var save = findChild(page, "nextButton")
        compare(save.text, "Save")
        verify(!save.enabled)

        wizard.saveUnitSettings(function() { wizard.done() })
        tryVerify(function() { return wizard.messageBox !== null })
        compare(wizard.messageBox.text, "Nothing was saved: " + settings.settingLabel(ISettings.ModelNumber, true)
                + ": \"QS23AAAAAAA3AAAA\\u0009\" holds a control character.")
        mouseClick(findChild(wizard.messageBox, "button0"))
        tryCompare(flyoutFog, "popupCount", 0)
        compare(done.count, 0)
        compare(wizard.state, "UnitInformation")
        settings.useSettingsCache = false
        compare(settings.settingValue(ISettings.ModelNumber), model)

        // Typed right, the row and Save come back.
        settings.useSettingsCache = true
        field.text = model === undefined ? "" : String(model)
        verify(editor.isValid)
        compare(wizard.presenter.invalidFields, [])
        verify(save.enabled)
        settings.useSettingsCache = false
    }

    // Saving a changed model number rebuilds the whole configuration: the
    // wizard asks first, and Cancel keeps the configuration and the wizard.
    function test_model_number_save_asks() {
        var names = [unit.value(5, ConfigureUnitPresenter.BoardName), unit.value(6, ConfigureUnitPresenter.BoardName)]
        var breakers = enabledBreakers(5)
        var model = settings.settingValue(ISettings.ModelNumber)
        settings.useSettingsCache = true
        var wizard = createTemporaryObject(wizardComponent, testCase)
        tryVerify(function() { return wizard.pageItem !== null })
        var done = createTemporaryObject(spyComponent, testCase, { target: wizard, signalName: "done" })
        settings.setSettingValue(ISettings.ModelNumber, "QSAAAAA")
        var save = findChild(wizard.pageItem, "nextButton")
        compare(save.text, "Save")

        mouseClick(save)
        tryVerify(function() { return wizard.messageBox !== null })
        compare(wizard.messageBox.text, "Saving a changed model number builds the whole unit configuration anew "
                + "from the model numbers: every board's names, breakers and settings go back to their "
                + "defaults, and the boards the model numbers do not name are disabled. Continue?")
        mouseClick(findChild(wizard.messageBox, "button0"))
        tryCompare(flyoutFog, "popupCount", 0)
        wait(50)
        compare(done.count, 0)
        compare(wizard.state, "UnitInformation")
        compare([unit.value(5, ConfigureUnitPresenter.BoardName), unit.value(6, ConfigureUnitPresenter.BoardName)], names)
        compare(enabledBreakers(5), breakers)
        settings.useSettingsCache = false
        compare(settings.settingValue(ISettings.ModelNumber), model)

        // Continue saves the model number and rebuilds.
        settings.useSettingsCache = true
        settings.setSettingValue(ISettings.ModelNumber, "QSAAAAA")
        mouseClick(save)
        tryVerify(function() { return wizard.messageBox !== null })
        mouseClick(findChild(wizard.messageBox, "button1"))
        compare(done.count, 1)
        settings.useSettingsCache = false
        compare(settings.settingValue(ISettings.ModelNumber), "QSAAAAA")
        tryVerify(function() { return enabledBreakers(5).join() !== breakers.join()
                                      || unit.value(5, ConfigureUnitPresenter.BoardName) !== names[0] }, 5000)
        wait(50)
        settings.setSettingValue(ISettings.ModelNumber, model)
    }
}
