import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0

// The custom labels screen over the real presenter: the group list follows
// the selection, the editor keeps a change map by label name and saves it.
TestCase {
    id: testCase
    name: "CustomLabels"
    when: windowShown
    visible: true
    width: 1000
    height: 700

    readonly property var presenter: Presentation.customLabels

    Component {
        id: screenComponent
        CustomLabelsScreen {
            width: 1000
            height: 700
        }
    }

    // The program lists the groups once every presenter is initialised; the
    // stand-in presentation never finishes that step.
    function initTestCase() {
        if (presenter.listModel.rowCount() < 2)
            presenter.addCustomLabelPresenters()
    }
    // The first group with labels: what the groups hold depends on the
    // presenters' state, which other tests change.
    property int groupWithLabels: 0
    function init() {
        for (var i = 0; i < presenter.listModel.rowCount(); ++i) {
            presenter.selectedIndex = i
            if (presenter.detailsModel.model().length > 0)
                break
        }
        groupWithLabels = presenter.selectedIndex
        verify(presenter.detailsModel.model().length > 0, "a group has labels")
    }
    function screen() {
        var s = createTemporaryObject(screenComponent, testCase)
        tryVerify(function() { return s.primaryPanelItem !== null && s.secondPanelItem !== null })
        // The list's reset chose the first group.
        presenter.selectedIndex = groupWithLabels
        return s
    }
    function editorAt(pane, row) {
        var item = null
        tryVerify(function() { item = pane.browser.rowItem(row); return item !== null })
        return item
    }
    function edit(pane, row, value) {
        var editor = editorAt(pane, row)
        editor.propertyValueChanged(editor.fieldId, editor.propertyModel.name, value, 0)
    }

    function test_layout() {
        var s = screen()
        var list = s.primaryPanelItem
        var pane = s.secondPanelItem
        fuzzyCompare(list.width, 0.4 * s.contentWd, 0.5)
        fuzzyCompare(pane.width, 0.6 * s.contentWd - s.spacing, 0.5)
        fuzzyCompare(pane.parent.x, list.width + s.spacing, 0.5)
    }

    function test_list_follows_selection() {
        var s = screen()
        var list = s.primaryPanelItem
        verify(list.model.rowCount() >= 2, "the presenters with a label group are listed")
        presenter.selectedIndex = 0
        compare(list.table.currentIndex, 0)
        list.clickRow(1)
        compare(presenter.selectedIndex, 1)
        presenter.selectedIndex = 0
        compare(list.table.currentIndex, 0)
        list.clickRow(1)
        list.resetPanel()
        compare(presenter.selectedIndex, 0)
        compare(list.table.currentIndex, 0)
    }

    function test_change_map() {
        var s = screen()
        var pane = s.secondPanelItem
        var save = findChild(pane, "saveButton")
        var cancel = findChild(pane, "cancelButton")
        verify(pane.browser.model.length > 0)
        verify(!save.enabled, "nothing to save")
        verify(!findChild(pane, "importButton").visible)

        var name = editorAt(pane, 0).propertyModel.name
        var stored = pane.storedText(pane.browser.model[0])
        edit(pane, 0, "Renamed")
        verify(pane.edited)
        verify(save.enabled && cancel.enabled)
        compare(pane.changes[name], "Renamed")
        // Back at the stored text: no longer a change.
        edit(pane, 0, stored)
        compare(pane.changes[name], undefined)
        verify(!pane.edited)

        edit(pane, 0, "Renamed")
        mouseClick(cancel)
        verify(!pane.edited)
        compare(pane.changes[name], undefined)

        // A new selection drops pending edits.
        edit(pane, 0, "Renamed")
        presenter.selectedIndex = groupWithLabels === 0 ? 1 : 0
        verify(!pane.edited)
    }

    // The editor offers what the labels' rule takes: a blank label or one
    // past its length shows as invalid and keeps Save off.
    function test_labels_rule() {
        var s = screen()
        var pane = s.secondPanelItem
        var save = findChild(pane, "saveButton")
        var editor = editorAt(pane, 0)
        var line = findChild(editor, "lineEdit")
        compare(editor.propertyModel.regEx, Presentation.settings.customLabelRegEx())
        var rows = [
            { text: new Array(41).join("x"), valid: true },
            { text: new Array(42).join("x"), valid: false },
            { text: "   ", valid: false },
            { text: "\u200b", valid: false },
            { text: "\ufeff\u00a0", valid: false },
            { text: "A\u0001", valid: false },
            { text: "A\u2028B", valid: false },
            { text: "Feeder B", valid: true }
        ]
        for (var i = 0; i < rows.length; ++i) {
            line.text = rows[i].text
            compare(editor.isValid, rows[i].valid, JSON.stringify(rows[i].text))
            compare(pane.invalid, !rows[i].valid)
            compare(save.enabled, rows[i].valid, JSON.stringify(rows[i].text))
        }
        // A label of 40 characters, then "Feeder B": the last valid one is the change.
        compare(pane.changes[editor.propertyModel.name], "Feeder B")
    }

    // An editor that judges by the pattern alone takes what the rule takes.
    function test_labels_pattern_is_the_rule() {
        var pattern = new RegExp("^(?:" + Presentation.settings.customLabelRegEx() + ")$")
        var texts = ["Feeder B", "\u200bA", new Array(41).join("\ud83d\ude00"), new Array(42).join("\ud83d\ude00"),
                     new Array(41).join("x"), new Array(42).join("x"), " ", "\u200b", "\ufeff", "\u00a0\u3000",
                     "\t", "A\u0000B", "A\u0001", "A\u2028", "A\u2029", "A\ud800", "\udc00A", "\u00ad"]
        for (var i = 0; i < texts.length; ++i)
            compare(pattern.test(texts[i]), Presentation.settings.customLabelRefusal(texts[i]) === "", JSON.stringify(texts[i]))
    }

    function test_save_stores_the_labels() {
        var s = screen()
        var pane = s.secondPanelItem
        var name = editorAt(pane, 0).propertyModel.name
        edit(pane, 0, "Feeder A")
        mouseClick(findChild(pane, "saveButton"))
        verify(!pane.edited)
        compare(presenter.detailsModel.model()[0].fieldId, "Feeder A")
        compare(pane.browser.model[0].fieldId, "Feeder A")
        compare(editorAt(pane, 0).value, "Feeder A")
        // Stored texts are the new baseline.
        edit(pane, 0, "Feeder A")
        verify(!pane.edited)
        edit(pane, 0, "")
        mouseClick(findChild(pane, "saveButton"))
        compare(String(presenter.detailsModel.model()[0].fieldId || ""), "")
        compare(name, editorAt(pane, 0).propertyModel.name)
    }
}
