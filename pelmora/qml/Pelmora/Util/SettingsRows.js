.pragma library

// Helpers shared by SettingsBrowser and SettingsBrowserLarge: the rows they
// build from a settings object, the option mapping between stored values and
// editor values, and the pending edits in the form the settings take them.

// The pending edits as a list indexed by setting identifier; an undefined
// entry (an invalid value on the C++ side) means no edit.
function pendingList(changeList) {
    var list = []
    for (var key in changeList)
        list[Number(key)] = changeList[key]
    return list
}

// Whether two setting lists name the same settings in the same order.
function sameList(a, b) {
    if (!a || !b || a.length !== b.length)
        return false
    for (var i = 0; i < a.length; ++i)
        if (Number(a[i]) !== Number(b[i]))
            return false
    return true
}

function hasEntries(changeList) {
    for (var key in changeList)
        return true
    return false
}

// The option index of a value, with the pending edits. The settings store's
// lookup takes a translated flag before the edits; every other settings
// object (a presenter) takes the edits third, or ignores them.
function optionOf(settings, id, value, pending) {
    if (typeof settings.useSettingsCache === "boolean")
        return settings.optionForValue(id, value, false, pending)
    return settings.optionForValue(id, value, pending)
}

// A stored value as the editor shows it: its option index, or the value
// itself for a setting without that option.
function shownValue(settings, id, value, changeList) {
    var option = optionOf(settings, id, value, pendingList(changeList))
    return option === -1 ? value : option
}

// An editor value as it is stored: the value of the option it names, or the
// editor value itself when the setting has no such option.
function storedValue(settings, id, editorValue, changeList) {
    var index = typeof editorValue === "number" ? editorValue : NaN
    if (isNaN(index) || index !== Math.floor(index))
        return editorValue
    var value = settings.valueForOption(id, index, pendingList(changeList))
    return value === undefined ? editorValue : value
}

function indentLevel(settings, id) {
    return typeof settings.indentLevel === "function" ? settings.indentLevel(id) : 0
}

// One row of a browser, showing the pending value when there is one.
function buildRow(settings, id, index, browserReadOnly, posLeftFields, changeList) {
    var pending = pendingList(changeList)
    var value = changeList[id] !== undefined ? changeList[id] : settings.settingValue(id)
    var row = {
        fieldId: id,
        name: settings.settingLabel(id, true),
        type: settings.settingType(id),
        "default": shownValue(settings, id, value, changeList),
        values: settings.optionsForSetting(id, pending),
        suffix: settings.suffixForSetting(id),
        visibilitySetting: settings.visibilitySetting(id),
        visibilityValue: settings.visibilityValue(id),
        minimum: settings.minimumValue(id),
        maximum: settings.maximumValue(id),
        decimals: settings.decimals(id),
        regEx: settings.regExValidator(id),
        // The C++ rule of a text or a number, where the settings object
        // keeps one: the rule its writes are held to.
        rule: typeof settings.textRefusal === "function" || typeof settings.valueRefusal === "function"
              ? settings : null,
        ruleKey: id,
        params: settings.params(id),
        readOnly: browserReadOnly || settings.readOnly(id, pending),
        indentLevel: indentLevel(settings, id),
        index: index,
        relatedSettingsToUpdate: settings.settingsToUpdate(id)
    }
    if (posLeftFields)
        row.pos = "left"
    // A read-only text with nothing in it is a section header (a group's
    // title): a title row, without an empty value box.
    var empty = value === undefined || value === null || String(value) === ""
    if (row.type === "text" && empty && settings.readOnly(id, pending)) {
        row.type = "title"
        row.value = ""
    }
    return row
}

function copyRow(row) {
    var copy = {}
    for (var key in row)
        copy[key] = row[key]
    return copy
}

// The value of the controlling setting that decides a row's visibility.
function controllingValue(settings, id, changeList) {
    return changeList[id] !== undefined ? changeList[id] : settings.settingValue(id)
}

function rowVisible(row, settings, changeList) {
    if (row.visibilitySetting === undefined || row.visibilitySetting === -1)
        return true
    // Loose comparison: stored values and their texts meet as numbers or strings.
    return controllingValue(settings, row.visibilitySetting, changeList) == row.visibilityValue
}
