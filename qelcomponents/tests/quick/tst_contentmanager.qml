import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0

TestCase {
    id: testCase
    name: "ContentManagerBase"
    when: windowShown

    // The settings the manager stores its layouts in.
    QtObject {
        id: store
        property string text
        property int saves: 0
        property var index: 0
    }
    Component {
        id: managerComponent
        ContentManagerBase {
            unfilteredContentModel: [{ source: "A.qml", name: "A" }, { source: "B.qml", name: "B" },
                                     { source: "C.qml", name: "C" }, { source: "D.qml", name: "D" }]
            saveFunction: function(text) {
                store.text = text
                ++store.saves
            }
            loadFunction: function() { return store.text }
            contentConfigDefaultIndexFunction: function() { return store.index }
            setContentConfigDefaultIndexFunction: function(index) { store.index = index }
        }
    }

    function managerWith(configurations, index) {
        store.text = JSON.stringify(configurations)
        store.saves = 0
        store.index = index === undefined ? 0 : index
        return createTemporaryObject(managerComponent, testCase)
    }
    function stored() {
        return JSON.parse(store.text)
    }

    function test_content_items() {
        var manager = managerWith([{ name: "Main", panels: "2,0,4", wds: "0.5,0.5,1", hgs: "0.5,1,0.5" }])
        compare(manager.contentModel.count, 4)
        compare(manager.contentModel.get(2).id, 2)
        compare(manager.getIdFromSource("C.qml"), 2)
        compare(manager.getIdFromSource("X.qml"), -1)
        compare(manager.getContentItemById(9), undefined)
        compare(manager.panels(), ["B.qml", "", "D.qml"])
        compare(manager.validPanel(1), "B.qml")
        compare(manager.panelWidth(2), 1)
        compare(manager.panelHeight(1), 1)
    }

    function test_fill_sizes_data() {
        return [
            { tag: "four", panels: "1,2,3,4", wds: "0.5,0.5,0.5,0.5", hgs: "0.5,0.5,0.5,0.5" },
            { tag: "three", panels: "1,2,3", wds: "0.5,0.5,0.5", hgs: "0.5,1,0.5" },
            { tag: "two", panels: "1,2", wds: "0.5,0.5", hgs: "1,1" },
            { tag: "one", panels: "3", wds: "1", hgs: "1" }
        ]
    }
    function test_fill_sizes(data) {
        var manager = managerWith([{ name: "Main", panels: data.panels, wds: "", hgs: "" }])
        manager.save()
        compare(stored()[0].wds, data.wds)
        compare(stored()[0].hgs, data.hgs)
        compare(manager.defaultConfigurationWds.join(","), data.wds)
    }

    function test_remove_panel_data() {
        var half4 = "0.5,0.5,0.5,0.5"
        return [
            { tag: "2 panels, remove 0", panels: "1,2", wds: "0.5,0.5", hgs: "1,1", at: 0,
              result: ["2", "1", "1"] },
            { tag: "2 panels, remove 1", panels: "1,2", wds: "0.5,0.5", hgs: "1,1", at: 1,
              result: ["1", "1", "1"] },
            { tag: "3 panels, remove 0", panels: "1,2,3", wds: "0.5,0.5,0.5", hgs: "0.5,1,0.5", at: 0,
              result: ["3,2", "0.5,0.5", "1,1"] },
            { tag: "3 panels, remove 1", panels: "1,2,3", wds: "0.5,0.5,0.5", hgs: "0.5,1,0.5", at: 1,
              result: ["1,3", "0.5,0.5", "1,1"] },
            { tag: "3 panels, remove 2", panels: "1,2,3", wds: "0.5,0.5,0.5", hgs: "0.5,1,0.5", at: 2,
              result: ["1,2", "0.5,0.5", "1,1"] },
            { tag: "4 panels, remove 3", panels: "1,2,3,4", wds: half4, hgs: half4, at: 3,
              result: ["1,2,3", "0.5,0.5,0.5", "0.5,1,0.5"] },
            { tag: "4 panels, remove 2", panels: "1,2,3,4", wds: half4, hgs: half4, at: 2,
              result: ["1,2,0,4", half4, "1,0.5,0.5,0.5"] },
            { tag: "4 panels, remove 1", panels: "1,2,3,4", wds: half4, hgs: half4, at: 1,
              result: ["1,4,3", "0.5,0.5,0.5", "0.5,1,0.5"] },
            { tag: "4 panels, remove 0, position 2 filled", panels: "1,2,3,4", wds: half4, hgs: half4, at: 0,
              result: ["3,2,0,4", half4, "1,0.5,0.5,0.5"] },
            { tag: "4 panels, remove 0, position 2 empty", panels: "1,2,0,4", wds: half4, hgs: "1,0.5,0.5,0.5", at: 0,
              result: ["2,0,4", "1,0.5,1", "0.5,0.5,0.5"] },
            { tag: "4 panels, remove 3, trailing empty dropped", panels: "1,2,0,4", wds: half4, hgs: "1,0.5,0.5,0.5",
              at: 3, result: ["1,2", "0.5,0.5", "1,1"] }
        ]
    }
    function test_remove_panel(data) {
        // The second configuration is current, so no default is restored.
        var manager = managerWith([{ name: "Default", panels: "1", wds: "1", hgs: "1" },
                                   { name: "Mine", panels: data.panels, wds: data.wds, hgs: data.hgs }], 1)
        var before = store.saves
        manager.removePanel(data.at)
        compare(store.saves, before + 1)
        var saved = stored()
        compare(saved.length, 2)
        compare([saved[1].panels, saved[1].wds, saved[1].hgs], data.result)
        compare(manager.defaultConfigurationPanels.join(","), data.result[0])
        compare(manager.defaultConfigurationHgs.join(","), data.result[2])
    }

    // A stored index that names none of the configurations shows the
    // first one, and a change on the screen is stored as a change of it.
    function test_index_naming_no_configuration_shows_the_first_data() {
        return [
            { tag: "past the list", index: 7 },
            { tag: "negative", index: -1 },
            { tag: "not a whole number", index: "0.5" },
            { tag: "not a number", index: "x" }
        ]
    }
    function test_index_naming_no_configuration_shows_the_first(data) {
        var manager = managerWith([{ name: "Mine", panels: "1,2", wds: "0.5,0.5", hgs: "1,1" },
                                   { name: "Other", panels: "4", wds: "1", hgs: "1" }], data.index)
        compare(manager.defaultConfiguration.name, "Mine")
        compare(manager.panels(), ["A.qml", "B.qml"])
        // As a change of the first: a copy of it, now the one in use.
        manager.removePanel(1)
        compare(store.index, 1)
        compare(stored()[1].panels, "1")
        compare(manager.defaultConfigurationPanels, ["1"])
    }

    function test_remove_only_panel_changes_nothing() {
        var configurations = [{ name: "Solo", panels: "2", wds: "1", hgs: "1" }]
        var manager = managerWith(configurations)
        var text = store.text
        manager.removePanel(0)
        compare(store.saves, 0)
        compare(store.text, text)
        compare(manager.defaultConfigurationPanels, ["2"])
    }

    // The stored first configuration stays first; the changed copy follows it and becomes current.
    function test_update_first_configuration_keeps_stored_default() {
        var manager = managerWith([{ name: "Default", panels: "1,2", wds: "0.5,0.5", hgs: "1,1" },
                                   { name: "Other", panels: "4", wds: "1", hgs: "1" }])
        manager.changePanel(1, 2)
        var saved = stored()
        compare(saved.length, 3)
        compare(saved[0].panels, "1,2")
        compare(saved[1].panels, "1,3")
        compare(saved[2].name, "Other")
        compare(store.index, 1)
        compare(manager.defaultConfiguration.panels, "1,3")
        compare(manager.panels(), ["A.qml", "C.qml"])

        // Changing the copy again updates it in place.
        manager.changePanel(0, 3)
        saved = stored()
        compare(saved.length, 3)
        compare(saved[1].panels, "4,3")
        compare(store.index, 1)
    }

    // The changed copy of the first configuration is named apart from every
    // configuration of the list, within 15 characters.
    function test_copy_of_the_first_configuration_is_named_apart_data() {
        return [
            { tag: "numbered", first: "Default View 1", others: ["Other"], copy: "Default View 2" },
            { tag: "next number taken", first: "Default View 1", others: ["Default View 2"],
              copy: "Default View 3" },
            { tag: "no number", first: "Default", others: [], copy: "Default 2" },
            { tag: "fifteen characters", first: "ABCDEFGHIJKLMNO", others: [], copy: "ABCDEFGHIJKLM 2" },
        ]
    }
    function test_copy_of_the_first_configuration_is_named_apart(data) {
        var list = [{ name: data.first, panels: "1,2", wds: "0.5,0.5", hgs: "1,1" }]
        for (var i = 0; i < data.others.length; ++i)
            list.push({ name: data.others[i], panels: "4", wds: "1", hgs: "1" })
        var manager = managerWith(list)
        manager.changePanel(1, 2)
        var names = stored().map(function(c) { return c.name })
        compare(names, [data.first, data.copy].concat(data.others))
        compare(manager.defaultConfiguration.name, data.copy)
    }

    function test_broken_stored_text() {
        store.text = "not json"
        store.index = 0
        ignoreWarning(new RegExp("ignoring stored layouts"))
        var manager = createTemporaryObject(managerComponent, testCase)
        compare(manager.configurationModel.count, 0)
        compare(manager.panels(), [])
        compare(store.text, "not json")
    }
}
