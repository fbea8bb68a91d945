import QtQuick 2.4

// Layouts of up to four content panels. A configuration is
// {name, panels, wds, hgs}, each a comma-separated list with one entry per
// position: the 1-based content index ("0" for an empty position), the width
// fraction and the height fraction. The list of configurations is stored as
// JSON text through saveFunction and read through loadFunction.
Item {
    id: manager

    property ListModel contentModel: ListModel {}
    // The content items, each with a source; a ListModel or an array.
    property var unfilteredContentModel: []
    property var saveFunction
    property var loadFunction
    property var contentConfigDefaultIndexFunction
    property var setContentConfigDefaultIndexFunction
    property bool dirty: false
    property var defaultConfiguration: null
    property var defaultConfigurationPanels: []
    property var defaultConfigurationWds: []
    property var defaultConfigurationHgs: []
    property ListModel configurationModel: ListModel {
        id: configurations

        function addItem(configuration) {
            append(manager._plain(configuration))
            manager.saveConfigurationModel(false)
        }
        function updateItem(index, configuration) {
            set(index, manager._plain(configuration))
            manager.saveConfigurationModel(index === 0)
        }
    }

    // Storage used while no save and load functions are given.
    property string _stored: ""
    property int _defaultIndex: 0

    function _plain(configuration) {
        return {
            name: configuration.name !== undefined ? String(configuration.name) : "",
            panels: configuration.panels !== undefined ? String(configuration.panels) : "",
            wds: configuration.wds !== undefined ? String(configuration.wds) : "",
            hgs: configuration.hgs !== undefined ? String(configuration.hgs) : ""
        }
    }
    function _split(text) {
        return text === "" ? [] : text.split(",")
    }
    // Widths and heights by the number of panels, for lists left empty.
    function _fillSizes(configuration) {
        var filled = _plain(configuration)
        var defaults = { 4: ["0.5,0.5,0.5,0.5", "0.5,0.5,0.5,0.5"], 3: ["0.5,0.5,0.5", "0.5,1,0.5"],
                         2: ["0.5,0.5", "1,1"] }[_split(filled.panels).length] || ["1", "1"]
        if (filled.wds === "")
            filled.wds = defaults[0]
        if (filled.hgs === "")
            filled.hgs = defaults[1]
        return filled
    }
    function _sameConfiguration(a, b) {
        var x = _plain(a)
        var y = _plain(b)
        return x.name === y.name && x.panels === y.panels && x.wds === y.wds && x.hgs === y.hgs
    }
    function _store(text) {
        if (typeof saveFunction === "function")
            saveFunction(text)
        else
            _stored = text
    }
    function _readStored() {
        var text = typeof loadFunction === "function" ? loadFunction() : _stored
        if (text === undefined || text === null || text === "")
            return []
        try {
            var list = JSON.parse(text)
            if (Array.isArray(list))
                return list
        } catch (e) {
        }
        console.warn("ContentManagerBase: ignoring stored layouts that are not a JSON array:", text)
        return []
    }
    // The configuration in use: the stored index, or the first
    // configuration when that names none of them (a file written elsewhere).
    function _currentIndex() {
        var stored = typeof contentConfigDefaultIndexFunction === "function" ? contentConfigDefaultIndexFunction()
                                                                             : _defaultIndex
        var index = stored === undefined || stored === null ? 0 : Number(stored)
        return Number.isInteger(index) && index >= 0 && index < configurationModel.count ? index : 0
    }
    function _setCurrentIndex(index) {
        if (typeof setContentConfigDefaultIndexFunction === "function")
            setContentConfigDefaultIndexFunction(index)
        else
            _defaultIndex = index
    }
    // A name that none of names is: name without its trailing number, then
    // the lowest free number from 2, within the 15 characters the layout
    // editor lets a name have.
    function freeName(name, names) {
        var stem = String(name).replace(/\s*\d+$/, "")
        var taken = {}
        for (var i = 0; i < names.length; ++i)
            taken[names[i]] = true
        for (var n = 2; ; ++n) {
            var suffix = " " + n
            var candidate = (stem.slice(0, 15 - suffix.length).replace(/\s+$/, "") + suffix).replace(/^\s+/, "")
            if (!taken[candidate])
                return candidate
        }
    }
    function _configurationNames() {
        var names = []
        for (var i = 0; i < configurationModel.count; ++i)
            names.push(configurationModel.get(i).name)
        return names
    }
    function _configurationList() {
        var list = []
        for (var i = 0; i < configurationModel.count; ++i)
            list.push(_plain(configurationModel.get(i)))
        return list
    }

    // Copies the content items into contentModel, each with its position as id.
    function filterModel() {
        contentModel.clear()
        var source = unfilteredContentModel
        var count = !source ? 0 : source.count !== undefined ? source.count : source.length
        for (var i = 0; i < count; ++i) {
            var item = source.get !== undefined ? source.get(i) : source[i]
            var copy = {}
            for (var key in item)
                if (typeof item[key] !== "function" && typeof item[key] !== "object")
                    copy[key] = item[key]
            copy.id = i
            contentModel.append(copy)
        }
    }
    function getIdFromSource(source) {
        for (var i = 0; i < contentModel.count; ++i)
            if (contentModel.get(i).source === source)
                return contentModel.get(i).id
        return -1
    }
    function getContentItemById(id) {
        return id >= 0 && id < contentModel.count ? contentModel.get(id) : undefined
    }
    // The source shown at position i; empty for an empty position.
    function panel(i) {
        var index = parseInt(defaultConfigurationPanels[i])
        var item = isNaN(index) || index <= 0 ? undefined : getContentItemById(index - 1)
        return item ? item.source : ""
    }
    // The first non-empty panel from position i down to 0.
    function validPanel(i) {
        for (var j = i; j >= 0; --j)
            if (panel(j) !== "")
                return panel(j)
        return ""
    }
    function panels() {
        if (dirty) {
            reload()
            reloadDefault()
        }
        var sources = []
        for (var i = 0; i < defaultConfigurationPanels.length; ++i)
            sources.push(panel(i))
        return sources
    }
    function panelWidth(i) {
        return parseFloat(defaultConfigurationWds[i])
    }
    function panelHeight(i) {
        return parseFloat(defaultConfigurationHgs[i])
    }
    // Writes the current configuration's three lists back into the list, which saves it.
    function saveDefault() {
        var index = _currentIndex()
        if (index < 0 || index >= configurationModel.count)
            return
        configurationModel.updateItem(index, {
            name: configurationModel.get(index).name,
            panels: defaultConfigurationPanels.join(","),
            wds: defaultConfigurationWds.join(","),
            hgs: defaultConfigurationHgs.join(",")
        })
        reloadDefault()
    }
    function changePanel(i, newIndex) {
        var panels = defaultConfigurationPanels.slice()
        panels[i] = String(newIndex + 1)
        defaultConfigurationPanels = panels
        saveDefault()
    }
    // Closes position i and lays the others out again.
    function removePanel(i) {
        var p = defaultConfigurationPanels.slice()
        var w = defaultConfigurationWds.slice()
        var h = defaultConfigurationHgs.slice()
        var n = p.length
        if (n <= 1 || i < 0 || i >= n)
            return
        if (n === 2) {
            p = [p[1 - i]]
            w = ["1"]
            h = ["1"]
        } else if (n === 3) {
            if (i === 0) {
                p[0] = p[2]
                h[0] = "1"
                p.pop(); w.pop(); h.pop()
            } else {
                p.splice(i, 1)
                w.pop()
                h = ["1", "1"]
            }
        } else if (n === 4) {
            if (i === 3) {
                p.pop(); w.pop(); h.pop()
                h[1] = "1"
            } else if (i === 2) {
                p[2] = "0"
                h[0] = "1"
            } else if (i === 1) {
                p[1] = p[3]
                p.pop(); w.pop(); h.pop()
                h[1] = "1"
            } else if (p[2] !== "0") {
                p[0] = p[2]
                p[2] = "0"
                h[0] = "1"
            } else {
                p = [p[1], "0", p[3]]
                w = ["1", w[1], "1"]
                h = [h[1], h[2], h[3]]
            }
        }
        if (p.length > 1 && p[p.length - 1] === "0") {
            p.pop(); w.pop(); h.pop()
        }
        defaultConfigurationPanels = p
        defaultConfigurationWds = w
        defaultConfigurationHgs = h
        saveDefault()
    }
    // Writes the whole list. restoreDefault (an update of the first
    // configuration): when the stored first configuration differs from the
    // first in the list, it is put back at the top and the changed copy,
    // now second, becomes the current configuration, under a name of its
    // own so that the list never shows two views of one name.
    function saveConfigurationModel(restoreDefault) {
        var inserted = false
        if (restoreDefault && configurationModel.count > 0) {
            var stored = _readStored()
            if (stored.length > 0 && !_sameConfiguration(stored[0], configurationModel.get(0))) {
                configurationModel.insert(0, _plain(stored[0]))
                var copyName = freeName(configurationModel.get(1).name, _configurationNames())
                configurationModel.setProperty(1, "name", copyName)
                inserted = true
            }
        }
        _store(JSON.stringify(_configurationList()))
        if (inserted) {
            _setCurrentIndex(1)
            reloadDefault()
        }
    }
    function reload() {
        dirty = false
        configurationModel.clear()
        var list = _readStored()
        for (var i = 0; i < list.length; ++i)
            configurationModel.append(_plain(list[i]))
    }
    // Fills missing widths and heights and reads the current configuration again.
    function reloadDefault() {
        for (var i = 0; i < configurationModel.count; ++i) {
            var entry = configurationModel.get(i)
            if (entry.wds === "" || entry.hgs === "")
                configurationModel.set(i, _fillSizes(entry))
        }
        var index = _currentIndex()
        if (index < 0 || index >= configurationModel.count) {
            defaultConfiguration = null
            defaultConfigurationPanels = []
            defaultConfigurationWds = []
            defaultConfigurationHgs = []
            return
        }
        var current = _plain(configurationModel.get(index))
        defaultConfiguration = current
        defaultConfigurationPanels = _split(current.panels)
        defaultConfigurationWds = _split(current.wds)
        defaultConfigurationHgs = _split(current.hgs)
    }
    function save() {
        dirty = false
        for (var i = 0; i < configurationModel.count; ++i)
            configurationModel.set(i, _fillSizes(configurationModel.get(i)))
        saveConfigurationModel(false)
        reloadDefault()
    }
    function reloadSettings() {
        filterModel()
        reload()
        reloadDefault()
    }

    Component.onCompleted: reloadSettings()
}
