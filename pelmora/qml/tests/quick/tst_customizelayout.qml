import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0

// The layout editor over the content manager: views stored in
// ContentConfigData, the default in ContentConfigDefaultIndex, content
// types offered by the status screen presenter.
TestCase {
    id: testCase
    name: "CustomizeLayout"
    when: windowShown
    visible: true
    width: 1000
    height: 700

    readonly property string threeViews: JSON.stringify([
        { name: "Standard", panels: "1,2", wds: "0.5,0.5", hgs: "1,1" },
        { name: "Three", panels: "1,2,3", wds: "0.6,0.4,0.6", hgs: "0.3,1,0.7" },
        { name: "Single", panels: "2", wds: "1", hgs: "1" }])

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
        z: 10
    }
    Component {
        id: screenComponent
        CustomizeLayoutScreen {
            width: testCase.width
            height: testCase.height
        }
    }

    function makeScreen() {
        Presentation.statusScreen.setSupportedPanels([IStatusScreenPresenter.OneLinePanel,
            IStatusScreenPresenter.StatusPanel, IStatusScreenPresenter.AlarmsPanel,
            IStatusScreenPresenter.EventLogPanel])
        Settings.presetSetting(ISettings.ContentConfigDefaultIndex, 0)
        Settings.setSettingValue(ISettings.ContentConfigData, threeViews)
        Presentation.translationTokenChanged()
        Settings.clearWritten()
        var screen = createTemporaryObject(screenComponent, testCase)
        tryVerify(function() { return screen.primaryPanelItem !== null && screen.secondPanelItem !== null })
        return screen
    }
    function storedViews() {
        return JSON.parse(Settings.storedValue(ISettings.ContentConfigData))
    }
    function cleanupTestCase() {
        Presentation.statusScreen.setSupportedPanels([])
        Settings.clearAll()
    }

    function test_rows_and_titles() {
        var screen = makeScreen()
        var list = screen.primaryPanelItem
        compare(list.title, "PANEL CONTENT")
        compare(screen.secondPanelItem.title, "PANEL OPTIONS")
        var view = list.list
        tryCompare(view, "count", 3)
        tryVerify(function() { return view.itemAtIndex(1) !== null })
        var row = view.itemAtIndex(1)
        compare(row.positions, ["1", "2", "3"])
        compare(findChild(row, "position2").text, "3 Events")
        verify(view.itemAtIndex(0).isDefault)
    }

    // Each column title clear of the next, and over its column.
    function test_column_titles_apart() {
        var list = makeScreen().primaryPanelItem
        var view = list.list
        tryVerify(function() { return view.itemAtIndex(0) !== null })
        var row = view.itemAtIndex(0)
        var columns = [findChild(row, "radio"), findChild(row, "nameEdit"), findChild(row, "countCombo")]
        for (var i = 0; i < 3; ++i) {
            var title = findChild(list, "title" + i)
            var next = findChild(list, "title" + (i + 1))
            var text = title.children[0]
            verify(!text.truncated, text.text)
            var gap = next.mapToItem(list, 0, 0).x - (text.mapToItem(list, 0, 0).x + text.implicitWidth)
            verify(gap >= 8, text.text + " runs into " + next.children[0].text + " (" + gap + ")")
            verify(columns[i].mapToItem(list, 0, 0).x >= title.mapToItem(list, 0, 0).x, text.text)
            verify(columns[i].mapToItem(list, 0, 0).x < next.mapToItem(list, 0, 0).x, text.text)
        }
    }

    function test_first_view_is_not_removable() {
        var list = makeScreen().primaryPanelItem
        list.select(0)
        verify(!list.canRemove())
        verify(!findChild(list, "removeButton").enabled)
        list.remove()
        compare(list.views.count, 3)
        list.select(2)
        verify(list.canRemove())
        list.remove()
        compare(list.views.count, 2)
        compare(Settings.writtenSettings(), [], "nothing stored before Save")
        verify(list.canSaveAll())
        list.saveAll()
        compare(storedViews().length, 2)
    }

    function test_editing_the_first_view_makes_a_new_one() {
        var screen = makeScreen()
        var list = screen.primaryPanelItem
        list.select(0)
        list.edit()
        compare(list.state, "edit")
        verify(list.newView)
        verify(screen.secondPanelItem.editMode, "the options panel edits along")
        screen.secondPanelItem.choose(3)
        compare(list.selectedPanelType, 3)
        list.placeAt(1)
        compare(list.editedPositions, ["1", "4"])
        compare(screen.secondPanelItem.selectedPanelType, -1, "a new list of positions clears the choice")
        verify(screen.secondPanelItem.isUsed(3))
        verify(list.saveEdit())
        compare(list.views.count, 4)
        compare(list.views.get(0).panels, "1,2", "the first view stays")
        compare(list.views.get(3).panels, "1,4")
        list.saveAll()
        compare(storedViews()[3].wds, "0.5,0.5")
    }

    function test_new_view_needs_content_everywhere() {
        var list = makeScreen().primaryPanelItem
        list.newLayout()
        compare(list.editedPositions, ["0", "0"])
        compare(findChild(list, "editor").editedName, "New View")
        verify(!list.canSaveEdit())
        verify(!list.saveEdit())
        list.selectedPanelType = 0
        list.placeAt(0)
        verify(!list.canSaveEdit())
        list.selectedPanelType = 2
        list.placeAt(1)
        verify(list.canSaveEdit())
        verify(list.saveEdit())
        compare(list.views.get(3).name, "New View")
    }

    function test_fewer_positions_drop_the_sizes() {
        var list = makeScreen().primaryPanelItem
        list.select(1)
        list.edit()
        verify(!list.newView)
        var editor = findChild(list, "editor")
        editor.setCount(2)
        compare(list.editedPositions, ["1", "2"])
        verify(list.saveEdit())
        compare(list.views.get(1).wds, "")
        compare(list.views.get(1).hgs, "")
        list.saveAll()
        compare(storedViews()[1].wds, "0.5,0.5")
        compare(storedViews()[1].hgs, "1,1")

        list.select(2)
        list.edit()
        editor.setCount(3)
        compare(list.editedPositions, ["2", "0", "0"], "padded with empty positions")
        list.cancelEdit()
        compare(list.state, "")
        compare(list.selectedRow, 2)
        compare(list.views.get(2).panels, "2")
    }

    function test_default_view() {
        var list = makeScreen().primaryPanelItem
        verify(!list.canSaveAll())
        list.makeDefault(2)
        verify(list.canSaveAll())
        list.saveAll()
        compare(Number(Settings.storedValue(ISettings.ContentConfigDefaultIndex)), 2)
        compare(ContentManager.defaultConfigurationPanels, ["2"])

        list.select(1)
        list.edit()
        list.editDefault = true
        verify(list.saveEdit())
        compare(list.defaultIndex, 1)
    }

    function test_name_length() {
        var list = makeScreen().primaryPanelItem
        list.newLayout()
        var editor = findChild(list, "editor")
        var field = findChild(editor, "nameEdit")
        field.text = "123456789012345"
        verify(editor.nameValid)
        field.text = "1234567890123456"
        verify(!editor.nameValid, "16 characters are refused")
        list.selectedPanelType = 0
        list.placeAt(0)
        list.selectedPanelType = 1
        list.placeAt(1)
        verify(!list.canSaveEdit())
    }
}
