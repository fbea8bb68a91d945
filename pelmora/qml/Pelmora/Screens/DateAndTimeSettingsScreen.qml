import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import "../Util/SettingsRows.js" as Rows

// The clock settings: time zone (country, then a region of that country),
// time protocol and server, date and time. Edits stay in a change list
// until Save. The zone is written as one "country/region" value, before the
// date and time so that these are taken in the new zone. Below the
// administrator role everything is read-only.
PanelScreen {
    id: screen

    property var settings: Presentation.settings
    property var shell: Presentation.shell
    readonly property bool readOnly: !shell || shell.userRole < shell.roleFor(IShellPresenter.SetDateAndTime)
    readonly property var settingsList: [ISettings.TimeZoneCountry, ISettings.TimeZoneRegion, ISettings.TimeProtocol,
        ISettings.NetworkTimeType, ISettings.NetworkTimeDNS, ISettings.NetworkTimeIP, ISettings.Date, ISettings.Time,
        ISettings.UTCTime]
    property var changeList: ({})
    property var invalidMarks: ({})
    property var rowVisibility: ({})
    property var rowOfSetting: ({})
    readonly property bool edited: Rows.hasEntries(changeList)
    readonly property bool invalid: Rows.hasEntries(invalidMarks)
    readonly property bool canSave: edited && !readOnly && !invalid
    readonly property bool canCancel: edited && !readOnly
    readonly property Item browser: primaryPanelItem ? primaryPanelItem.browser : null
    property bool _building: false

    function isPending(id) {
        return changeList[id] !== undefined
    }
    function country() {
        return isPending(ISettings.TimeZoneCountry) ? String(changeList[ISettings.TimeZoneCountry])
                                                    : String(settings.settingValue(ISettings.TimeZoneCountry))
    }
    // The regions of a country, without the country and its "/".
    function regionsOf(name) {
        var prefix = name + "/"
        var all = settings.optionsForSetting(ISettings.TimeZoneRegion, [])
        var regions = []
        for (var i = 0; all && i < all.length; ++i)
            if (String(all[i]).indexOf(prefix) === 0)
                regions.push(String(all[i]).substring(prefix.length))
        return regions
    }
    function regionRow(row) {
        var regions = regionsOf(country())
        row.values = regions
        if (isPending(ISettings.TimeZoneRegion)) {
            var edited = regions.indexOf(String(changeList[ISettings.TimeZoneRegion]))
            row["default"] = edited >= 0 ? edited : 0
        } else if (isPending(ISettings.TimeZoneCountry)) {
            row["default"] = 0
        } else {
            var stored = regions.indexOf(String(settings.settingValue(ISettings.TimeZoneRegion)))
            row["default"] = stored >= 0 ? stored : 0
        }
        return row
    }
    function rebuild() {
        if (!settings || !browser)
            return
        _building = true
        var rows = []
        var map = {}
        var visibility = {}
        for (var i = 0; i < settingsList.length; ++i) {
            var id = settingsList[i]
            var row = Rows.buildRow(settings, id, i, readOnly, false, changeList)
            if (id === ISettings.TimeZoneRegion)
                row = regionRow(row)
            rows.push(row)
            map[id] = i
        }
        for (var j = 0; j < rows.length; ++j)
            visibility[rows[j].fieldId] = Rows.rowVisible(rows[j], settings, changeList)
        // A zone without regions (UTC) is its country alone.
        if (rows[map[ISettings.TimeZoneRegion]].values.length === 0)
            visibility[ISettings.TimeZoneRegion] = false
        rowOfSetting = map
        rowVisibility = visibility
        invalidMarks = {}
        browser.model = rows
        _building = false
    }
    function clearEdits() {
        changeList = {}
        rebuild()
    }
    function setPending(id, value, pending) {
        var list = changeList
        if (pending)
            list[id] = value
        else
            delete list[id]
        changeList = list
    }
    function markInvalid(id, isInvalid) {
        var marks = invalidMarks
        if (isInvalid && rowVisibility[id] !== false)
            marks[id] = true
        else
            delete marks[id]
        invalidMarks = marks
    }
    // The stored value an edit is compared with; dates and times as texts
    // in the editor's format.
    function comparedValue(entry, id) {
        var stored = settings.settingValue(id)
        if (entry.type === "date" && stored instanceof Date)
            return stored.toLocaleDateString(Qt.locale(), entry.params)
        if (entry.type === "time" && stored instanceof Date)
            return stored.toLocaleTimeString(Qt.locale(), entry.params)
        return stored
    }
    function handleChange(id, editorValue) {
        if (_building || readOnly || !settings)
            return
        var row = rowOfSetting[id]
        if (row === undefined)
            return
        var entry = browser.model[row]
        var value
        if (id === ISettings.TimeZoneRegion) {
            var regions = entry.values
            var index = Number(editorValue)
            value = index >= 0 && index < regions.length ? regions[index] : regions[0]
        } else {
            value = Rows.storedValue(settings, id, editorValue, changeList)
        }
        if (settings.useSettingsCache)
            return
        var stored = id === ISettings.TimeZoneRegion ? settings.settingValue(id) : comparedValue(entry, id)
        var differs = id === ISettings.TimeZoneRegion && isPending(ISettings.TimeZoneCountry) ? true
                    : value != stored
        setPending(id, value, differs)

        var related = entry.relatedSettingsToUpdate || []
        for (var i = 0; i < related.length; ++i) {
            var other = Number(related[i])
            var updated = settings.settingValueUpdated(other, id, value, Rows.pendingList(changeList))
            if (updated !== undefined)
                setPending(other, updated, updated != settings.settingValue(other))
        }
        if (id === ISettings.TimeZoneCountry) {
            // The regions are another country's now: the first one stands
            // until a region is chosen.
            setPending(ISettings.TimeZoneRegion, undefined, false)
            Qt.callLater(rebuild)
        } else if (related.length > 0) {
            // The settings that follow this one show the values they took,
            // among the options this edit leaves them: what Save stores.
            Qt.callLater(rebuild)
        } else if (entry.visibilitySetting !== undefined) {
            var visibility = {}
            var rows = browser.model
            for (var j = 0; j < rows.length; ++j)
                visibility[rows[j].fieldId] = Rows.rowVisible(rows[j], settings, changeList)
            rowVisibility = visibility
        }
    }
    // The zone the edits make, or "" when they make none.
    function composedZone() {
        var countryEdited = isPending(ISettings.TimeZoneCountry)
        var regionEdited = isPending(ISettings.TimeZoneRegion)
        if (countryEdited && regionEdited)
            return changeList[ISettings.TimeZoneCountry] + "/" + changeList[ISettings.TimeZoneRegion]
        if (countryEdited) {
            var regions = regionsOf(String(changeList[ISettings.TimeZoneCountry]))
            return regions.length > 0 ? changeList[ISettings.TimeZoneCountry] + "/" + regions[0]
                                      : String(changeList[ISettings.TimeZoneCountry])
        }
        if (regionEdited)
            return settings.settingValue(ISettings.TimeZoneCountry) + "/" + changeList[ISettings.TimeZoneRegion]
        return ""
    }
    function save() {
        if (!canSave)
            return
        // Taken before the first write, which may be announced back.
        var zone = composedZone()
        var values = Rows.copyRow(changeList)
        if (zone !== "")
            settings.setSettingValue(ISettings.TimeZone, zone)
        var ids = []
        for (var key in values)
            ids.push(Number(key))
        // A setting before those that follow it: each keeps what was shown.
        ids = settings.inWriteOrder(ids)
        for (var i = 0; i < ids.length; ++i) {
            var id = ids[i]
            if (id !== ISettings.TimeZone && id !== ISettings.TimeZoneCountry && id !== ISettings.TimeZoneRegion)
                settings.setSettingValue(id, values[id])
        }
        clearEdits()
    }
    function dialogShown() {
        return typeof flyoutFog !== "undefined" && flyoutFog && flyoutFog.popupCount > 0
    }

    panelCount: 1
    primaryPanel: Component {
        Panel {
            id: panel
            readonly property alias browser: propertyBrowser
            title: qsTr("Date & Time") + Presentation.translationToken
            system: true

            PropertyBrowser {
                id: propertyBrowser
                objectName: "propertyBrowser"
                x: Skin.body.panel.padding
                y: Skin.body.panel.padding
                width: 0.7 * panel.width
                height: buttons.y - y - Skin.body.panel.padding
                propertyRowHeight: 1.1 * Skin.body.propertyBrowser.propertyRowHeight
                propertyColumnWidth: width / 3
                rowSpacing: 5
                headerModel: [qsTr("Setting") + Presentation.translationToken,
                              qsTr("Value") + Presentation.translationToken]
                delegate: PropertyEditor {
                    readonly property int settingId: propertyModel && propertyModel.fieldId !== undefined
                                                     ? Number(propertyModel.fieldId) : -1
                    visible: screen.rowVisibility[settingId] !== false
                    onPropertyValueChanged: screen.handleChange(Number(fieldId), value)
                    onIsValidChanged: screen.markInvalid(settingId, !isValid)
                }
            }
            Row {
                id: buttons
                anchors { right: parent.right; bottom: parent.bottom; margins: Skin.body.panel.padding }
                spacing: Skin.body.panel.padding
                PanelButton {
                    objectName: "cancelButton"
                    enabled: screen.canCancel
                    text: qsTr("Cancel") + Presentation.translationToken
                    onClicked: screen.clearEdits()
                }
                PanelButton {
                    objectName: "saveButton"
                    enabled: screen.canSave
                    skin: Skin.body.activePanelButton
                    text: qsTr("Save") + Presentation.translationToken
                    onClicked: screen.save()
                }
            }
        }
    }
    onResetScreen: clearEdits()
    onPrimaryPanelItemChanged: rebuild()
    onReadOnlyChanged: rebuild()

    Timer {
        objectName: "refreshTimer"
        interval: 10000
        repeat: true
        running: screen.visible
        onTriggered: {
            if (!screen.edited && !screen.dialogShown())
                screen.rebuild()
        }
    }
}
