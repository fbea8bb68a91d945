import QtQuick 2.4
import QelComponents 1.0
import Pelmora 1.0
import "SettingsRows.js" as Rows

// Edits a list of settings through a settings object. Edits stay pending
// (changeList, by setting identifier) until commit() writes them, the time
// zone first, or revert() drops them. Rebuilt with the same list (after a
// save, say) the rows stay where the user scrolled them.
Item {
    id: browser

    property var settingsList: []
    property var settings: Presentation.settings
    property var formatsPresenter: Presentation.formatsSettings
    property bool posLeftFields: false
    property bool readOnly: false
    property bool disableKeyboardNextButton: false
    property alias propertyColumnWidth: propertyBrowser.propertyColumnWidth
    property alias propertyRowHeight: propertyBrowser.propertyRowHeight
    property alias rowSpacing: propertyBrowser.rowSpacing
    property alias propertyBrowserSkin: propertyBrowser.propertyBrowserSkin
    property alias headerModel: propertyBrowser.headerModel
    readonly property alias propertyBrowser: propertyBrowser

    property bool edit: false
    property var changeList: ({})
    property bool activeInvalid: false

    // Row number by setting identifier, visibility and invalid marks by
    // setting identifier.
    property var rowOfSetting: ({})
    property var rowVisibility: ({})
    property var invalidMarks: ({})
    property bool _showing: false
    // The list the rows were last built from.
    property var _builtList: []

    signal propertyValueChanged(int fieldId, var value)
    signal prepareCommit(var values)
    // A row's text was refused by its rule (valid false), or taken again:
    // a refused text is reported by nothing else.
    signal fieldValidityChanged(int fieldId, bool valid, string text)

    function isPending(id) {
        return changeList[id] !== undefined
    }
    function rowVisible(id) {
        return rowVisibility[id] !== false
    }
    function markInvalid(id, invalid) {
        var marks = invalidMarks
        if (invalid && rowVisible(id))
            marks[id] = true
        else
            delete marks[id]
        invalidMarks = marks
        activeInvalid = Rows.hasEntries(marks)
    }
    function computeVisibility() {
        var visibility = {}
        var rows = propertyBrowser.model
        for (var i = 0; i < rows.length; ++i)
            visibility[rows[i].fieldId] = Rows.rowVisible(rows[i], settings, changeList)
        rowVisibility = visibility
    }
    // Shows the rows controlled by a setting for its new stored-form value.
    function updateDependants(id, value) {
        var visibility = rowVisibility
        var rows = propertyBrowser.model
        for (var i = 0; i < rows.length; ++i) {
            if (rows[i].visibilitySetting === id) {
                visibility[rows[i].fieldId] = value == rows[i].visibilityValue
                if (!visibility[rows[i].fieldId])
                    markInvalid(rows[i].fieldId, false)
            }
        }
        rowVisibility = visibility
    }

    // `position`: where the rows stood, when they were dropped before.
    function rebuildSettingsModel(position) {
        var flick = propertyBrowser.flickable
        var kept = Rows.sameList(settingsList, _builtList) ? (position !== undefined ? position : flick.contentY) : 0
        invalidMarks = {}
        activeInvalid = false
        if (!settings)
            return
        var rows = []
        var map = {}
        for (var i = 0; i < settingsList.length; ++i) {
            var id = Number(settingsList[i])
            rows.push(Rows.buildRow(settings, id, i, readOnly, posLeftFields, changeList))
            map[id] = i
        }
        rowOfSetting = map
        propertyBrowser.model = rows
        _builtList = settingsList.slice()
        computeVisibility()
        edit = Rows.hasEntries(changeList)
        // The model change put the view back at the top; the rows are laid
        // out before it moves again.
        if (kept > 0)
            Qt.callLater(function() { flick.contentY = kept })
    }

    // Shows an entry in its row without taking the row's reaction for an edit.
    function showRow(index) {
        var entry = propertyBrowser.model[index]
        _showing = true
        propertyBrowser.updateViewData(index, entry)
        var item = propertyBrowser.rowItem(index)
        if (item)
            item.value = item.formatValue(entry["default"])
        _showing = false
    }
    // Read-only states and options follow the pending edits.
    function refreshRows() {
        var pending = Rows.pendingList(changeList)
        var rows = propertyBrowser.model
        for (var i = 0; i < rows.length; ++i) {
            var id = rows[i].fieldId
            var entry = Rows.copyRow(rows[i])
            var wasReadOnly = entry.readOnly
            entry.readOnly = readOnly || settings.readOnly(id, pending)
            entry.values = settings.optionsForSetting(id, pending)
            if (isPending(id))
                entry["default"] = Rows.shownValue(settings, id, changeList[id], changeList)
            rows[i] = entry
            if (entry.readOnly !== wasReadOnly)
                showRow(i)
        }
    }
    // The stored value an edit is compared with.
    function comparedValue(entry, id) {
        var stored = settings.settingValue(id)
        if (entry.type === "date" && stored instanceof Date)
            return stored.toLocaleDateString(Qt.locale(), entry.params)
        if (entry.type === "time" && entry["default"] instanceof Date)
            return entry["default"].toLocaleTimeString(Qt.locale(), entry.params)
        return stored
    }
    function setPending(id, value, pending) {
        var list = changeList
        if (pending)
            list[id] = value
        else
            delete list[id]
        changeList = list
    }

    function handleChange(id, editorValue) {
        var row = rowOfSetting[id]
        if (row === undefined || !settings)
            return
        var entry = propertyBrowser.model[row]
        var value = Rows.storedValue(settings, id, editorValue, changeList)
        var differs = value != comparedValue(entry, id)
        if (!differs)
            setPending(id, value, false)
        else if (!settings.useSettingsCache)
            setPending(id, value, true)
        refreshRows()
        propertyValueChanged(id, value)
        updateDependants(id, value)

        var related = entry.relatedSettingsToUpdate || []
        for (var i = 0; i < related.length; ++i) {
            var other = Number(related[i])
            var updated = settings.settingValueUpdated(other, id, value, Rows.pendingList(changeList))
            if (updated === undefined)
                continue
            var stored = settings.settingValue(other)
            var atStored = updated == stored || updated == Rows.shownValue(settings, other, stored, changeList)
            setPending(other, updated, !atStored)
            var otherRow = rowOfSetting[other]
            if (otherRow !== undefined) {
                var otherEntry = Rows.copyRow(propertyBrowser.model[otherRow])
                otherEntry["default"] = Rows.shownValue(settings, other, updated, changeList)
                propertyBrowser.model[otherRow] = otherEntry
                showRow(otherRow)
            }
            updateDependants(other, updated)
        }
        edit = Rows.hasEntries(changeList)
    }

    function injectPropertyChange(fieldId, value) {
        var id = Number(fieldId)
        handleChange(id, value)
        var row = rowOfSetting[id]
        if (row !== undefined) {
            var entry = Rows.copyRow(propertyBrowser.model[row])
            entry["default"] = Rows.shownValue(settings, id, Rows.storedValue(settings, id, value, changeList),
                                               changeList)
            propertyBrowser.model[row] = entry
            showRow(row)
        }
    }

    // A write may be announced back and rebuild the rows or drop an edit
    // from the change list: the edits are taken before the first.
    function commit() {
        var values = Rows.copyRow(changeList)
        prepareCommit(values)
        var zone = ISettings.TimeZone
        if (values[zone] !== undefined)
            settings.setSettingValue(zone, values[zone])
        for (var key in values)
            if (Number(key) !== zone)
                settings.setSettingValue(Number(key), values[key])
        revert()
    }

    function revert() {
        var position = propertyBrowser.flickable.contentY
        changeList = {}
        // The rows may show edits that no row entry holds (a switch or a
        // combo the user moved), and the browser takes a list equal to its
        // last for no change: it starts again from no rows.
        propertyBrowser.model = []
        rebuildSettingsModel(position)
    }

    onSettingsListChanged: rebuildSettingsModel()
    onReadOnlyChanged: rebuildSettingsModel()
    onSettingsChanged: rebuildSettingsModel()
    Component.onCompleted: rebuildSettingsModel()

    Connections {
        target: browser.formatsPresenter
        ignoreUnknownSignals: true
        function onDateFormatChanged() { browser.rebuildSettingsModel() }
        function onTimeFormatChanged() { browser.rebuildSettingsModel() }
        function onTimeZoneChanged() {
            if (!Rows.hasEntries(browser.changeList))
                browser.rebuildSettingsModel()
            Date.timeZoneUpdated()
        }
    }
    Connections {
        target: browser.settings
        ignoreUnknownSignals: true
        function onSettingChanged(setting) {
            if (browser.settingsList.indexOf(setting) >= 0)
                outsideChangeTimer.restart()
        }
    }
    Timer {
        id: outsideChangeTimer
        interval: 1000
        onTriggered: {
            if (browser.settings && !Rows.hasEntries(browser.changeList) && !browser.settings.useSettingsCache)
                browser.rebuildSettingsModel()
        }
    }

    PropertyBrowser {
        id: propertyBrowser
        objectName: "propertyBrowser"
        anchors.fill: parent
        propertyColumnWidth: width / 3
        rowSpacing: 5
        headerModel: [qsTr("Setting") + Presentation.translationToken, qsTr("Value") + Presentation.translationToken]
        delegate: PropertyEditor {
            readonly property int settingId: propertyModel && propertyModel.fieldId !== undefined
                                             ? Number(propertyModel.fieldId) : -1
            visible: browser.rowVisible(settingId)
            disableKeyboardNextButton: browser.disableKeyboardNextButton
            onPropertyValueChanged: if (!browser._showing) browser.handleChange(Number(fieldId), value)
            onIsValidChanged: {
                browser.markInvalid(settingId, !isValid)
                browser.fieldValidityChanged(settingId, isValid, propLineEditItem ? propLineEditItem.text : "")
            }
            onVisibleChanged: if (!visible) browser.markInvalid(settingId, false)
        }
    }
}
