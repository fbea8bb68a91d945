import QtQuick 2.4
import QelComponents 1.0
import Pelmora 1.0
import "SettingsRows.js" as Rows

// SettingsBrowser for long lists: rows are built only while the browser is
// visible and enabled (a build drops pending edits), and related settings
// follow an edit a second later, or at once through flushChanges(). Rebuilt
// with the same list (after a save, say) the rows stay where the user
// scrolled them.
Item {
    id: browser

    property var settingsList: []
    property var settings: Presentation.settings
    property var formatsPresenter: Presentation.formatsSettings
    property bool posLeftFields: false
    property bool readOnly: false
    property bool displayLoadingDialog: false
    property alias propertyColumnWidth: propertyBrowser.propertyColumnWidth
    property alias propertyRowHeight: propertyBrowser.propertyRowHeight
    property alias rowSpacing: propertyBrowser.rowSpacing
    property alias propertyBrowserSkin: propertyBrowser.propertyBrowserSkin
    property alias headerModel: propertyBrowser.headerModel
    readonly property alias propertyBrowser: propertyBrowser

    property bool edit: false
    property var changeList: ({})
    property bool activeInvalid: false

    property var rowOfSetting: ({})
    property var rowVisibility: ({})
    property var invalidMarks: ({})
    // The text each invalid row's rule refused: a row made again, once
    // scrolled back into view, shows it again.
    property var refusedTexts: ({})
    // Settings whose related settings are still to be updated, in order.
    property var queuedSettings: []
    property var _handling: ({})
    property bool _showing: false
    // The list the rows were last built from.
    property var _builtList: []

    signal propertyValueChanged(int fieldId, var value)
    signal prepareCommit(var values)

    function isPending(id) {
        return changeList[id] !== undefined
    }
    function rowVisible(id) {
        return rowVisibility[id] !== false
    }
    function markInvalid(id, invalid, text) {
        var marks = invalidMarks
        var texts = refusedTexts
        if (invalid && rowVisible(id)) {
            marks[id] = true
            texts[id] = text
        } else {
            delete marks[id]
            delete texts[id]
        }
        invalidMarks = marks
        refusedTexts = texts
        activeInvalid = Rows.hasEntries(marks)
    }
    // A row made again shows the text its rule refused, refused again.
    function showRefused(row) {
        var text = refusedTexts[row.settingId]
        if (text !== undefined && row.propLineEditItem)
            row.propLineEditItem.text = text
    }
    function computeVisibility() {
        var visibility = {}
        var rows = propertyBrowser.model
        for (var i = 0; i < rows.length; ++i)
            visibility[rows[i].fieldId] = Rows.rowVisible(rows[i], settings, changeList)
        rowVisibility = visibility
    }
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

    // Builds later, and only while the browser can be seen and used.
    function rebuildSettingsModel() {
        if (visible && enabled)
            buildTimer.restart()
    }
    // The row at the top of the view and how far it is scrolled past.
    function viewPosition() {
        var view = propertyBrowser.listView
        var index = -1
        // The first row below the top edge, past the spacing between rows.
        for (var y = view.contentY; index < 0 && y < view.contentY + view.height; y += 2)
            index = view.indexAt(view.width / 2, y)
        var item = index >= 0 ? view.itemAtIndex(index) : null
        return { index: index, offset: item ? view.contentY - item.y : 0 }
    }
    function showPosition(position) {
        var view = propertyBrowser.listView
        if (position.index < 0 || position.index >= view.count)
            return
        view.positionViewAtIndex(position.index, ListView.Beginning)
        view.contentY += position.offset
    }
    function build() {
        if (!visible || !enabled)
            return
        var position = Rows.sameList(settingsList, _builtList) ? viewPosition() : { index: -1, offset: 0 }
        invalidMarks = {}
        refusedTexts = {}
        activeInvalid = false
        changeList = {}
        queuedSettings = []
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
        edit = false
        showPosition(position)
    }
    function clearModel() {
        buildTimer.stop()
        propertyBrowser.model = []
        _builtList = []
        rowOfSetting = {}
        rowVisibility = {}
    }

    function showRow(index) {
        var entry = propertyBrowser.model[index]
        _showing = true
        propertyBrowser.updateViewData(index, entry)
        var item = propertyBrowser.rowItem(index)
        if (item)
            item.value = item.formatValue(entry["default"])
        _showing = false
    }
    // Read-only state and options of one row, with the pending edits.
    function refreshRow(index) {
        var rows = propertyBrowser.model
        var entry = Rows.copyRow(rows[index])
        var pending = Rows.pendingList(changeList)
        var wasReadOnly = entry.readOnly
        entry.readOnly = readOnly || settings.readOnly(entry.fieldId, pending)
        entry.values = settings.optionsForSetting(entry.fieldId, pending)
        propertyBrowser.updateModelData(index, entry)
        if (entry.readOnly !== wasReadOnly)
            showRow(index)
    }
    function setShown(index, value) {
        var entry = Rows.copyRow(propertyBrowser.model[index])
        entry["default"] = value
        propertyBrowser.updateModelData(index, entry)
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
        if (row === undefined || !settings || _handling[id])
            return
        var handling = _handling
        handling[id] = true
        _handling = handling

        var entry = propertyBrowser.model[row]
        var value = Rows.storedValue(settings, id, editorValue, changeList)
        var stored = settings.settingValue(id)
        var differs = value != stored
        if (differs && !settings.useSettingsCache) {
            setShown(row, Rows.shownValue(settings, id, value, changeList))
            setPending(id, value, true)
        } else if (!differs) {
            setPending(id, value, false)
            setShown(row, Rows.shownValue(settings, id, stored, changeList))
        }
        refreshRow(row)
        if (differs)
            propertyValueChanged(id, value)
        updateDependants(id, value)
        if ((entry.relatedSettingsToUpdate || []).length > 0 && queuedSettings.indexOf(id) < 0) {
            var queue = queuedSettings.slice()
            queue.push(id)
            queuedSettings = queue
            relatedTimer.restart()
        }
        edit = Rows.hasEntries(changeList)

        handling = _handling
        delete handling[id]
        _handling = handling
    }

    // Updates the related settings of every queued setting.
    function flushChanges() {
        relatedTimer.stop()
        var queue = queuedSettings
        queuedSettings = []
        for (var q = 0; q < queue.length; ++q) {
            var id = queue[q]
            var row = rowOfSetting[id]
            if (row === undefined)
                continue
            var entry = propertyBrowser.model[row]
            var base = isPending(id) ? changeList[id]
                                     : Rows.storedValue(settings, id, entry["default"], changeList)
            var related = entry.relatedSettingsToUpdate || []
            for (var i = 0; i < related.length; ++i) {
                var other = Number(related[i])
                var updated = settings.settingValueUpdated(other, id, base, Rows.pendingList(changeList))
                if (updated === undefined)
                    continue
                setPending(other, updated, updated != settings.settingValue(other))
                var otherRow = rowOfSetting[other]
                if (otherRow !== undefined) {
                    setShown(otherRow, Rows.shownValue(settings, other, updated, changeList))
                    refreshRow(otherRow)
                    showRow(otherRow)
                }
                updateDependants(other, updated)
            }
        }
        edit = Rows.hasEntries(changeList)
    }

    function injectPropertyChange(fieldId, value) {
        var id = Number(fieldId)
        handleChange(id, value)
        var row = rowOfSetting[id]
        if (row !== undefined)
            showRow(row)
    }

    function commit() {
        flushChanges()
        // Taken before the first write, which may be announced back.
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
        changeList = {}
        queuedSettings = []
        relatedTimer.stop()
        edit = false
        rebuildSettingsModel()
    }

    onSettingsListChanged: rebuildSettingsModel()
    onReadOnlyChanged: rebuildSettingsModel()
    onSettingsChanged: rebuildSettingsModel()
    onVisibleChanged: {
        if (visible)
            rebuildSettingsModel()
        else
            clearModel()
    }
    onEnabledChanged: if (enabled) rebuildSettingsModel()
    Component.onCompleted: rebuildSettingsModel()

    Timer {
        id: buildTimer
        interval: 1
        onTriggered: {
            var dialog = browser.displayLoadingDialog && Presentation.shell
            if (dialog)
                waitMessage.open(qsTr("Please Wait") + Presentation.translationToken,
                                 qsTr("Loading Settings...") + Presentation.translationToken)
            browser.build()
            if (dialog)
                waitMessage.close()
        }
    }
    Timer {
        id: relatedTimer
        interval: 1000
        onTriggered: browser.flushChanges()
    }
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

    PropertyBrowserLarge {
        id: propertyBrowser
        objectName: "propertyBrowser"
        anchors.fill: parent
        propertyColumnWidth: width / 3
        rowSpacing: 5
        headerModel: [qsTr("Setting") + Presentation.translationToken, qsTr("Value") + Presentation.translationToken]
        delegate: PropertyEditor {
            id: row
            readonly property int settingId: propertyModel && propertyModel.fieldId !== undefined
                                             ? Number(propertyModel.fieldId) : -1
            visible: browser.rowVisible(settingId)
            disableKeyboardNextButton: true
            onPropertyValueChanged: if (!browser._showing) browser.handleChange(Number(fieldId), value)
            onIsValidChanged: browser.markInvalid(settingId, !isValid, propLineEditItem ? propLineEditItem.text : "")
            onSettledChanged: if (settled) browser.showRefused(row)
            onVisibleChanged: if (!visible) browser.markInvalid(settingId, false)
        }
    }

    // The wait message of the work above; it goes with this item.
    WaitMessage {
        id: waitMessage
    }
}
