import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import "../Util/PortRows.js" as PortRows

// The current port's settings. Edits wait in a cache until Save writes
// them, lowest row first; Cancel or another port drops them. Save waits
// while an editor shows an invalid entry.
BasePanel {
    id: panel

    property var presenter: Presentation.serialPortsSettingsPresenter
    // Edited value by row number.
    property var cache: []
    property bool edit: false
    // Whether each row's editor shows an invalid entry, by row number.
    property var invalidRows: []
    readonly property bool invalid: invalidRows.indexOf(true) >= 0
    property bool commAddressAllowed: false
    readonly property alias browser: browser
    readonly property alias saveButton: saveButton
    readonly property alias cancelButton: cancelButton

    function revert() {
        cache = []
        invalidRows = []
        if (presenter) {
            commAddressAllowed = presenter.commAddressAllowed
            browser.model = []
            browser.model = PortRows.serialRows(presenter, true)
        }
        edit = false
    }
    function hasEntries(list) {
        for (var i = 0; i < list.length; ++i)
            if (list[i] !== undefined)
                return true
        return false
    }
    function changed(row, value) {
        if (row === 2)
            value = parseInt(value, 10)
        var list = cache.slice()
        if (value != browser.model[row]["default"]) {
            list[row] = value
        } else {
            list[row] = undefined
        }
        cache = list
        edit = hasEntries(list)
    }
    function markInvalid(row, bad) {
        var list = invalidRows.slice()
        list[row] = bad
        invalidRows = list
    }
    function save() {
        if (invalid)
            return
        for (var row = 0; row < cache.length; ++row)
            if (cache[row] !== undefined)
                PortRows.writeSerial(presenter, row, cache[row])
        revert()
    }

    title: qsTr("SERIAL PORT SETTINGS") + Presentation.translationToken
    // Also on every showing: rows built while hidden would not be laid out.
    onResetPanel: revert()

    Connections {
        target: panel.presenter
        function onCurrentIndexChanged() { panel.revert() }
    }

    PropertyBrowser {
        id: browser
        objectName: "serialBrowser"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        anchors.margins: 10
        propertyColumnWidth: width / 2
        rowSpacing: Skin.body.expandablePanel.rowSpacing
        delegate: PropertyEditor {
            enabled: rowIndex !== 2 || panel.commAddressAllowed
            opacity: enabled ? 1 : Skin.body.panelButton.disabledButtonOpacity
            onPropertyValueChanged: panel.changed(Number(fieldId), value)
            onIsValidChanged: panel.markInvalid(rowIndex, !isValid)
        }
    }

    Row {
        id: footer
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        spacing: 10
        PanelButton {
            id: cancelButton
            objectName: "cancelButton"
            width: 70
            enabled: panel.edit || panel.invalid
            text: qsTr("Cancel") + Presentation.translationToken
            onClicked: panel.revert()
        }
        PanelButton {
            id: saveButton
            objectName: "saveButton"
            width: 70
            skin: Skin.body.activePanelButton
            enabled: panel.edit && !panel.invalid
            text: qsTr("Save") + Presentation.translationToken
            onClicked: panel.save()
        }
    }
}
