import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The layout editor and the status screen over the program's settings
// store and status screen presenter (one-line, status, alarms and event
// log offered): what the editor shows is what is stored or what its Save
// stores, and the status screen shows what is stored.
TestCase {
    id: testCase
    name: "CustomizeLayoutProgram"
    when: windowShown
    visible: true
    width: 1000
    height: 700

    readonly property var settings: Presentation.settings
    readonly property var threeViews: [
        { name: "Standard", panels: "1,2", wds: "0.5,0.5", hgs: "1,1" },
        { name: "Three", panels: "1,2,3", wds: "0.6,0.4,0.6", hgs: "0.3,1,0.7" },
        { name: "Single", panels: "2", wds: "1", hgs: "1" }]

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
        z: 10
    }
    Component {
        id: layoutComponent
        CustomizeLayoutScreen {
            width: testCase.width
            height: testCase.height
        }
    }
    Component {
        id: statusComponent
        StatusScreen {
            width: testCase.width
            height: testCase.height
        }
    }

    // Stores the views and the default, then opens the editor.
    function editorWith(views, defaultIndex) {
        // The views first: the default is one of the views stored.
        settings.setSettingValue(ISettings.ContentConfigData, JSON.stringify(views))
        settings.setSettingValue(ISettings.ContentConfigDefaultIndex, defaultIndex)
        return openEditor()
    }
    function openEditor() {
        var screen = createTemporaryObject(layoutComponent, testCase)
        tryVerify(function() { return screen.primaryPanelItem !== null && screen.secondPanelItem !== null })
        return screen
    }
    function storedViews() {
        return JSON.parse(settings.settingValue(ISettings.ContentConfigData))
    }
    function storedDefault() {
        return Number(settings.settingValue(ISettings.ContentConfigDefaultIndex))
    }
    // The editor's rows as it shows them: name, count, and "*" on the default.
    function shownRows(list) {
        list.list.forceLayout()
        var rows = []
        for (var i = 0; i < list.list.count; ++i) {
            var row = list.list.itemAtIndex(i)
            rows.push(row.name + " " + findChild(row, "countCombo").title + (row.isDefault ? " *" : ""))
        }
        return rows
    }
    function storedRows() {
        return storedViews().map(function(view, i) {
            return view.name + " " + view.panels.split(",").length + (i === storedDefault() ? " *" : "")
        })
    }
    // Picks an entry of a combo box as a user does: opens it, taps the row.
    function choose(combo, text) {
        mouseClick(combo)
        var view = findChild(flyoutFog, "comboListView")
        verify(view, "the list opens")
        mouseClick(view, 10, (combo.model.indexOf(text) + 0.5) * Skin.body.comboBox.popup.rowHeight)
        tryCompare(flyoutFog, "popupCount", 0)
    }
    function press(list, button) {
        var item = findChild(list, button)
        verify(item.enabled, button)
        mouseClick(item)
    }

    // Types a name into the editor's name field on the on-screen keyboard.
    function typeName(list, text) {
        var field = findChild(findChild(list, "editor"), "nameEdit")
        mouseClick(field)
        var keyboard = field.keyboard
        verify(keyboard !== null, "the keyboard opens")
        keyboard.text = text
        mouseClick(findChild(keyboard, "okButton"))
        tryVerify(function() { return field.keyboard === null }, 1000, "the keyboard goes")
        compare(field.text, text)
    }
    function shownName(list) {
        return findChild(findChild(list, "editor"), "nameEdit").text
    }

    function cleanupTestCase() {
        settings.setSettingValue(ISettings.ContentConfigDefaultIndex, 0)
    }

    // The number of positions chosen in the editor's box takes effect when
    // chosen: the box, the edited positions and the preview show it, and
    // Save stores it. The box shows the count of each view edited later.
    function test_count_chosen_is_shown_and_stored() {
        var list = editorWith(threeViews, 0).primaryPanelItem
        var editor = findChild(list, "editor")
        var combo = findChild(editor, "countCombo")
        list.select(1)
        press(list, "editButton")
        compare(combo.title, "3")
        choose(combo, "2")
        compare(combo.title, "2")
        compare(list.editedPositions, ["1", "2"])
        tryVerify(function() { return findChild(list, "box1") !== null && findChild(list, "box2") === null })
        press(list, "saveEditButton")
        press(list, "saveButton")
        compare(storedViews()[1].panels, "1,2")
        compare(shownRows(list), ["Standard 2 *", "Three 2", "Single 1"])

        press(list, "newButton")
        compare(combo.title, "2")
        choose(combo, "3")
        compare(list.editedPositions, ["0", "0", "0"])
        choose(combo, "1")
        compare(list.editedPositions, ["0"])
        press(list, "cancelEditButton")
        list.select(2)
        press(list, "editButton")
        compare(combo.title, "1")
        list.cancelEdit()
        list.select(1)
        press(list, "editButton")
        compare(combo.title, "2")
    }

    // A change of the shipped first view on the status screen keeps that
    // view and makes the changed copy the default, under a name of its own.
    function test_changed_first_view_is_a_view_of_its_own() {
        settings.setSettingValue(ISettings.ContentConfigDefaultIndex, 0)
        settings.setSettingValue(ISettings.ContentConfigData,
                                 JSON.stringify([{ name: "Default View 1", panels: "1,2", wds: "0.5,0.5", hgs: "1,1" }]))
        var status = createTemporaryObject(statusComponent, testCase)
        status.changeContent(1, IStatusScreenPresenter.EventLogPanel)
        status.endEditMode()
        compare(storedRows(), ["Default View 1 2", "Default View 2 2 *"])
        compare(shownRows(openEditor().primaryPanelItem), storedRows())
    }

    // A Remove left without Save is dropped: back on the editor, it shows
    // the stored views and default again with nothing to save, and neither
    // the status screen nor its saves see the removal.
    function test_unsaved_remove_is_dropped() {
        var screen = editorWith(threeViews, 1)
        var list = screen.primaryPanelItem
        compare(shownRows(list), ["Standard 2", "Three 3 *", "Single 1"])
        list.select(1)
        press(list, "removeButton")
        compare(shownRows(list), ["Standard 2 *", "Single 1"])
        verify(findChild(list, "saveButton").enabled)

        // Leaving the screen hides it; it shows again when chosen. The
        // status screen meanwhile shows the stored default and stores a
        // change of its own (its one-line shows the system: a unit chosen,
        // two of the three panels show).
        screen.visible = false
        Presentation.oneLine.selectedUnitId = "UPS 1"
        var status = createTemporaryObject(statusComponent, testCase)
        compare(status.layoutPanels.length, 3)
        status.closePanel(status.panelAtIndex(1))
        Presentation.oneLine.selectedUnitId = undefined
        compare(storedRows(), ["Standard 2", "Three 2 *", "Single 1"], "the status screen stores its own change only")
        status.destroy()
        screen.visible = true
        compare(shownRows(list), storedRows())
        verify(!findChild(list, "saveButton").enabled)
        compare(ContentManager.defaultConfigurationPanels, storedViews()[1].panels.split(","))

        // A screen made anew shows the same.
        screen.destroy()
        compare(shownRows(openEditor().primaryPanelItem), storedRows())
    }

    // The name field shows the name of the view being edited every time,
    // also after the keyboard wrote another one into it, and Save renames
    // only the view edited.
    function test_name_field_shows_the_view_edited() {
        var list = editorWith(threeViews, 0).primaryPanelItem
        press(list, "newButton")
        compare(shownName(list), "New View")
        typeName(list, "Quad View")
        press(list, "cancelEditButton")
        press(list, "newButton")
        compare(shownName(list), "New View", "New after a Cancel")
        press(list, "cancelEditButton")

        list.select(1)
        press(list, "editButton")
        compare(shownName(list), "Three")
        typeName(list, "Typed")
        press(list, "saveEditButton")
        list.select(2)
        press(list, "editButton")
        compare(shownName(list), "Single", "Edit after a rename")
        press(list, "saveEditButton")
        press(list, "saveButton")
        compare(storedViews().map(function(view) { return view.name }), ["Standard", "Typed", "Single"])
    }

    // A view that the Save adds and makes the default is stored as the
    // default, and an index past the stored views is refused.
    function test_new_default_view_is_stored() {
        var list = editorWith([{ name: "Default View 1", panels: "1,2", wds: "0.5,0.5", hgs: "1,1" }], 0)
                   .primaryPanelItem
        list.select(0)
        press(list, "editButton")
        typeName(list, "Copy")
        press(list, "saveEditButton")
        list.makeDefault(1)
        compare(shownRows(list), ["Default View 1 2", "Copy 2 *"])
        press(list, "saveButton")
        compare(storedRows(), ["Default View 1 2", "Copy 2 *"])

        ignoreWarning('ContentConfigDefaultIndex not changed: '
                      + 'ContentConfigDefaultIndex: "2" is outside its range of 0 to 1')
        verify(!settings.setSettingValue(ISettings.ContentConfigDefaultIndex, 2))
        compare(storedDefault(), 1)
    }

    // Editing the first view makes a view of its own, under a name no view
    // has; a name another view has is refused.
    function test_views_keep_names_of_their_own() {
        var list = editorWith([{ name: "Default View 1", panels: "1,2", wds: "0.5,0.5", hgs: "1,1" },
                               { name: "Default View 2", panels: "2,1", wds: "0.5,0.5", hgs: "1,1" }], 0)
                   .primaryPanelItem
        list.select(0)
        press(list, "editButton")
        compare(shownName(list), "Default View 3")
        typeName(list, "Default View 1")
        verify(!findChild(list, "saveEditButton").enabled, "the first view's name")
        compare(findChild(findChild(list, "editor"), "invalidHint").text, "in use")
        typeName(list, "Default View 2")
        verify(!findChild(list, "saveEditButton").enabled, "another view's name")
        typeName(list, "Default View 3")
        press(list, "saveEditButton")
        press(list, "saveButton")
        compare(storedViews().map(function(view) { return view.name }),
                ["Default View 1", "Default View 2", "Default View 3"])
    }
}
