import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0
import "qrc:/Pelmora/Util/SettingsRows.js" as Rows

// The setting browsers over the in-memory settings: pending edits, related
// settings, visibility, invalid marks, outside changes and commit order.
TestCase {
    id: testCase
    name: "SettingsBrowser"
    when: windowShown
    visible: true
    width: 900
    height: 700

    readonly property var timeSettings: [ISettings.TimeZone, ISettings.TimeProtocol, ISettings.NetworkTimeType,
                                         ISettings.NetworkTimeIP]

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
    }
    Component {
        id: browserComponent
        SettingsBrowser {
            width: 800
            height: 600
        }
    }
    Component {
        id: largeComponent
        SettingsBrowserLarge {
            width: 800
            height: 600
        }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    function init() {
        Settings.clearAll()
        Settings.presetSetting(ISettings.TimeProtocol, "Manual")
        Settings.presetSetting(ISettings.NetworkTimeType, "None")
        Settings.presetSetting(ISettings.NetworkTimeIP, "10.0.0.1")
        Settings.presetSetting(ISettings.TimeZone, zoneOptions()[0])
    }
    function createBrowser(component, properties) {
        var browser = createTemporaryObject(component || browserComponent, testCase, properties || {})
        browser.settingsList = timeSettings
        return browser
    }
    function entry(browser, setting) {
        return browser.propertyBrowser.model[browser.rowOfSetting[setting]]
    }
    function rowItem(browser, setting) {
        return browser.propertyBrowser.rowItem(browser.rowOfSetting[setting])
    }
    function pendingIds(browser) {
        return Object.keys(browser.changeList).map(Number).sort(function(a, b) { return a - b })
    }
    function zoneOptions() {
        return Settings.optionsForSetting(ISettings.TimeZone, [])
    }
    function otherZoneIndex(browser) {
        return (entry(browser, ISettings.TimeZone)["default"] + 1) % zoneOptions().length
    }

    // A settings object of three read-only texts: a section header (no
    // value), a stored text and an editable empty text.
    QtObject {
        id: headerSettings
        readonly property var values: ({ 1: undefined, 2: "Manual", 3: "" })
        function settingValue(id) { return values[id] }
        function settingLabel(id) { return "Label " + id }
        function settingType(id) { return "text" }
        function optionForValue(id, value, pending) { return -1 }
        function optionsForSetting(id) { return [] }
        function suffixForSetting(id) { return "" }
        function visibilitySetting(id) { return -1 }
        function visibilityValue(id) { return undefined }
        function minimumValue(id) { return -1 }
        function maximumValue(id) { return -1 }
        function decimals(id) { return 0 }
        function regExValidator(id) { return "" }
        function params(id) { return undefined }
        function readOnly(id) { return id !== 3 }
        function settingsToUpdate(id) { return [] }
    }
    // Sixty editable texts, far more than a browser shows at once.
    QtObject {
        id: longSettings
        property var values: ({})
        signal settingChanged(int setting)
        function settingValue(id) { return values[id] !== undefined ? values[id] : "Value " + id }
        function setSettingValue(id, value) { var v = values; v[id] = value; values = v; settingChanged(id) }
        function settingLabel(id) { return "Setting " + id }
        function settingType(id) { return "text" }
        function optionForValue(id, value, pending) { return -1 }
        function valueForOption(id, index, pending) { return undefined }
        function optionsForSetting(id) { return [] }
        function suffixForSetting(id) { return "" }
        function visibilitySetting(id) { return -1 }
        function visibilityValue(id) { return undefined }
        function minimumValue(id) { return -1 }
        function maximumValue(id) { return -1 }
        function decimals(id) { return 0 }
        function regExValidator(id) { return "" }
        function params(id) { return undefined }
        function readOnly(id) { return false }
        function settingsToUpdate(id) { return [] }
        function settingValueUpdated(other, id, value, pending) { return undefined }
    }
    function longList() {
        var list = []
        for (var i = 1; i <= 60; ++i)
            list.push(i)
        return list
    }

    function test_section_header_has_no_value_box() {
        var header = Rows.buildRow(headerSettings, 1, 0, false, false, {})
        compare(header.type, "title")
        compare(header.name, "Label 1")
        compare(Rows.buildRow(headerSettings, 2, 1, false, false, {}).type, "text")
        compare(Rows.buildRow(headerSettings, 3, 2, false, false, {}).type, "text")
        // Drawn as its title alone.
        var editor = createTemporaryObject(editorComponent, testCase, { propertyModel: header, propertyKey: header.name })
        var loader = findChild(editor, "editor")
        compare(loader.item.objectName, "fixedText")
        compare(loader.item.text, "")
    }
    Component {
        id: editorComponent
        PropertyEditor { width: 600 }
    }

    function test_rows() {
        var browser = createBrowser()
        compare(browser.propertyBrowser.model.length, 4)
        var protocol = entry(browser, ISettings.TimeProtocol)
        compare(protocol.name, Settings.settingLabel(ISettings.TimeProtocol, true))
        compare(protocol.type, "combo")
        compare(protocol["default"], 0)
        compare(protocol.values, ["Manual", "Network", "Sorvel", "Orsana"])
        compare(protocol.relatedSettingsToUpdate, [ISettings.NetworkTimeType])
        compare(entry(browser, ISettings.NetworkTimeIP)["default"], "10.0.0.1")
        compare(browser.propertyColumnWidth, browser.width / 3)
        compare(browser.headerModel, ["Setting", "Value"])
        // The time configuration shows only for a network time protocol.
        verify(!browser.rowVisible(ISettings.NetworkTimeType))
        verify(!rowItem(browser, ISettings.NetworkTimeType).visible)
        verify(rowItem(browser, ISettings.TimeProtocol).visible)
        verify(!browser.edit)
    }

    // An edit through the row's editor is pending, brings its related
    // setting along and shows the rows it controls; going back to the stored
    // value leaves nothing pending, the related setting included.
    function test_edit_and_related() {
        var browser = createBrowser()
        var changes = createTemporaryObject(spyComponent, testCase,
                                            { target: browser, signalName: "propertyValueChanged" })
        var combo = findChild(rowItem(browser, ISettings.TimeProtocol), "combo")
        verify(combo !== null)
        tryVerify(function() { return rowItem(browser, ISettings.TimeProtocol).settled })
        combo.currentIndex = 1
        compare(changes.count, 1)
        compare(changes.signalArguments[0][0], ISettings.TimeProtocol)
        compare(changes.signalArguments[0][1], "Network")
        compare(pendingIds(browser), [ISettings.NetworkTimeType, ISettings.TimeProtocol])
        compare(browser.changeList[ISettings.TimeProtocol], "Network")
        compare(browser.changeList[ISettings.NetworkTimeType], "IP Address")
        verify(browser.edit)
        verify(browser.rowVisible(ISettings.NetworkTimeType))
        compare(entry(browser, ISettings.NetworkTimeType)["default"], 0)

        combo.currentIndex = 0
        compare(pendingIds(browser), [])
        verify(!browser.edit)
        verify(!browser.rowVisible(ISettings.NetworkTimeType))
        compare(Settings.writtenSettings(), [])
    }

    // Rebuilt while an edit is pending (a new date format, say), the rows
    // keep showing the pending values and the edit stays pending.
    function test_rebuild_keeps_pending_edits() {
        var browser = createBrowser()
        browser.injectPropertyChange(ISettings.TimeProtocol, 1)
        Presentation.formatsSettings.dateFormatChanged()
        verify(browser.edit)
        compare(browser.changeList[ISettings.TimeProtocol], "Network")
        compare(entry(browser, ISettings.TimeProtocol)["default"], 1)
        compare(entry(browser, ISettings.NetworkTimeType)["default"], 0)
        verify(browser.rowVisible(ISettings.NetworkTimeType))
        browser.revert()
        verify(!browser.edit)
        compare(entry(browser, ISettings.TimeProtocol)["default"], 0)
    }

    function test_invalid_marks() {
        Settings.presetSetting(ISettings.TimeProtocol, "Network")
        Settings.presetSetting(ISettings.NetworkTimeType, "IP Address")
        var browser = createBrowser()
        verify(browser.rowVisible(ISettings.NetworkTimeIP))
        var field = findChild(rowItem(browser, ISettings.NetworkTimeIP), "lineEdit")
        verify(field !== null)
        field.text = "999.1.1.1"
        verify(browser.activeInvalid)
        // A hidden row loses its mark.
        browser.injectPropertyChange(ISettings.NetworkTimeType, 1)
        verify(!browser.rowVisible(ISettings.NetworkTimeIP))
        verify(!browser.activeInvalid)
    }

    // While an edit is pending, outside changes of the listed settings are
    // not shown; without one, they are shown a second later (a new time
    // zone of the formats at once).
    function test_outside_changes() {
        var browser = createBrowser()
        browser.injectPropertyChange(ISettings.TimeProtocol, 2)
        Settings.setSettingValue(ISettings.NetworkTimeIP, "10.0.0.2")
        Settings.setSettingValue(ISettings.TimeZone, zoneOptions()[1])
        wait(1300)
        compare(entry(browser, ISettings.NetworkTimeIP)["default"], "10.0.0.1")
        compare(entry(browser, ISettings.TimeZone)["default"], 0)
        compare(browser.changeList[ISettings.TimeProtocol], "Sorvel")
        verify(browser.edit)

        browser.revert()
        compare(entry(browser, ISettings.NetworkTimeIP)["default"], "10.0.0.2")
        compare(entry(browser, ISettings.TimeZone)["default"], 1)
        Settings.setSettingValue(ISettings.NetworkTimeIP, "10.0.0.3")
        compare(entry(browser, ISettings.NetworkTimeIP)["default"], "10.0.0.2")
        tryVerify(function() { return entry(browser, ISettings.NetworkTimeIP)["default"] === "10.0.0.3" }, 3000)
        Settings.setSettingValue(ISettings.TimeZone, zoneOptions()[0])
        compare(entry(browser, ISettings.TimeZone)["default"], 0)
    }

    function test_commit_writes_the_zone_first() {
        var browser = createBrowser()
        var prepared = createTemporaryObject(spyComponent, testCase, { target: browser, signalName: "prepareCommit" })
        var zone = otherZoneIndex(browser)
        browser.injectPropertyChange(ISettings.TimeProtocol, 1)
        browser.injectPropertyChange(ISettings.TimeZone, zone)
        compare(pendingIds(browser), [ISettings.NetworkTimeType, ISettings.TimeProtocol, ISettings.TimeZone])
        browser.commit()
        compare(prepared.count, 1)
        compare(Settings.writtenSettings(), [ISettings.TimeZone, ISettings.NetworkTimeType, ISettings.TimeProtocol])
        compare(Settings.writtenValues(), [zoneOptions()[zone], "IP Address", "Network"])
        compare(pendingIds(browser), [])
        verify(!browser.edit)
        compare(entry(browser, ISettings.TimeProtocol)["default"], 1)
    }

    function test_read_only() {
        var browser = createBrowser(browserComponent, { readOnly: true })
        for (var i = 0; i < timeSettings.length; ++i)
            verify(entry(browser, timeSettings[i]).readOnly)
    }

    // The large browser builds while shown, and drops its rows when hidden.
    function test_large_builds_while_visible() {
        var browser = createBrowser(largeComponent, { visible: false })
        wait(20)
        compare(browser.propertyBrowser.model.length, 0)
        browser.visible = true
        tryVerify(function() { return browser.propertyBrowser.model.length === 4 })
        browser.injectPropertyChange(ISettings.TimeProtocol, 1)
        verify(browser.edit)
        browser.visible = false
        compare(browser.propertyBrowser.model.length, 0)
        browser.visible = true
        tryVerify(function() { return browser.propertyBrowser.model.length === 4 })
        // Building drops pending edits.
        compare(pendingIds(browser), [])
        verify(!browser.edit)
    }

    // Related settings follow a second later, or at once through flushChanges().
    function test_large_related_later() {
        var browser = createBrowser(largeComponent)
        tryVerify(function() { return browser.propertyBrowser.model.length === 4 })
        browser.injectPropertyChange(ISettings.TimeProtocol, 1)
        compare(pendingIds(browser), [ISettings.TimeProtocol])
        verify(browser.rowVisible(ISettings.NetworkTimeType))
        tryVerify(function() { return browser.changeList[ISettings.NetworkTimeType] === "IP Address" }, 3000)

        browser.injectPropertyChange(ISettings.TimeProtocol, 0)
        compare(browser.changeList[ISettings.TimeProtocol], undefined)
        browser.flushChanges()
        compare(pendingIds(browser), [])
        verify(!browser.edit)
    }

    function test_large_commit_flushes_first() {
        var browser = createBrowser(largeComponent)
        tryVerify(function() { return browser.propertyBrowser.model.length === 4 })
        browser.injectPropertyChange(ISettings.TimeProtocol, 1)
        browser.commit()
        compare(Settings.writtenSettings(), [ISettings.NetworkTimeType, ISettings.TimeProtocol])
        compare(Settings.writtenValues(), ["IP Address", "Network"])
    }

    // A save (or Cancel) rebuilds the rows where the user was, and so does
    // the same list handed over again; another list starts at its top.
    function test_position_kept_after_save_data() {
        return [
            { tag: "browser", component: browserComponent, large: false },
            { tag: "large browser", component: largeComponent, large: true }
        ]
    }
    function test_position_kept_after_save(data) {
        longSettings.values = {}
        var browser = createTemporaryObject(data.component, testCase, { settings: longSettings })
        browser.settingsList = longList()
        var view = data.large ? browser.propertyBrowser.listView : browser.propertyBrowser.flickable
        // Where the view stands: the row at its top for the list view, which
        // lays out only the rows it shows.
        var where = function() {
            if (!data.large)
                return view.contentY
            for (var y = view.contentY; y < view.contentY + view.height; ++y) {
                if (view.indexAt(view.width / 2, y) >= 0)
                    return view.indexAt(view.width / 2, y)
            }
            return -1
        }
        var rebuilt = function(count) {
            tryVerify(function() { return browser.propertyBrowser.model.length === count && !browser.edit })
            wait(50)
        }
        tryVerify(function() { return browser.propertyBrowser.model.length === 60 })
        tryVerify(function() { return view.contentHeight > 2 * view.height })
        view.contentY = view.contentHeight / 2
        wait(50)
        var position = where()
        verify(position > 0)

        browser.injectPropertyChange(40, "Edited")
        verify(browser.edit)
        browser.commit()
        compare(longSettings.settingValue(40), "Edited")
        rebuilt(60)
        tryVerify(function() { return where() === position })

        browser.settingsList = longList()
        rebuilt(60)
        tryVerify(function() { return where() === position })

        browser.injectPropertyChange(41, "Other")
        browser.revert()
        rebuilt(60)
        tryVerify(function() { return where() === position })

        browser.settingsList = longList().slice(10)
        rebuilt(50)
        compare(where(), 0)
    }

    function test_large_loading_dialog() {
        var shown = createTemporaryObject(spyComponent, testCase,
                                          { target: Presentation.shell, signalName: "showMessagePanel" })
        var hidden = createTemporaryObject(spyComponent, testCase,
                                           { target: Presentation.shell, signalName: "hideMessagePanel" })
        var browser = createBrowser(largeComponent, { displayLoadingDialog: true })
        tryCompare(hidden, "count", 1)
        compare(shown.count, 1)
        compare(shown.signalArguments[0][0], "Please Wait")
        compare(shown.signalArguments[0][1], "Loading Settings...")
        compare(shown.signalArguments[0][3], true)
        compare(browser.propertyBrowser.model.length, 4)
    }
}
