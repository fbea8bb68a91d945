import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The labels of the chosen group: built-in text and custom text. Edits are
// kept in a change map by label name until Save hands it to the presenter.
BasePanel {
    id: panel

    property var presenter: Presentation.customLabels
    property var changes: ({})
    property bool edited: false
    // Labels whose editor shows a text the labels' rule refuses, by name.
    property var invalidLabels: ({})
    readonly property bool invalid: {
        for (var name in invalidLabels)
            return true
        return false
    }
    readonly property alias browser: browser

    title: qsTr("EDIT LABELS") + Presentation.translationToken

    function hasChanges() {
        for (var name in changes)
            return true
        return false
    }
    function storedText(entry) {
        return entry && entry.fieldId !== undefined && entry.fieldId !== null ? String(entry.fieldId) : ""
    }
    function noteEdit(entry, value) {
        var map = changes
        if (String(value) !== storedText(entry))
            map[entry.name] = value
        else
            delete map[entry.name]
        changes = map
        edited = hasChanges()
    }
    function markInvalid(entry, invalid) {
        if (!entry || entry.name === undefined)
            return
        var map = invalidLabels
        if (invalid)
            map[entry.name] = true
        else
            delete map[entry.name]
        invalidLabels = map
    }
    function revert() {
        changes = {}
        invalidLabels = {}
        browser.model = presenter && presenter.detailsModel ? presenter.detailsModel.model() : []
        edited = false
    }
    function save() {
        presenter.setCustomLabels(changes)
        revert()
    }

    Component.onCompleted: revert()
    Connections {
        target: panel.presenter
        function onSelectedIndexChanged() { panel.revert() }
    }

    PropertyBrowserLarge {
        id: browser
        objectName: "labelsBrowser"
        x: Skin.body.panel.padding
        y: Skin.body.panel.padding
        width: panel.width - 2 * Skin.body.panel.padding
        height: buttons.y - y - Skin.body.panel.padding
        propertyColumnWidth: 0.6 * width
        headerModel: [qsTr("Default Label") + Presentation.translationToken,
                      qsTr("Custom Label") + Presentation.translationToken]
        delegate: PropertyEditor {
            id: editor
            disableKeyboardNextButton: true
            // A pending edit survives the row being created again.
            value: propertyModel && panel.changes[propertyModel.name] !== undefined
                   ? panel.changes[propertyModel.name] : formatValue(propertyModel ? propertyModel["default"] : undefined)
            onPropertyValueChanged: panel.noteEdit(editor.propertyModel, value)
            onIsValidChanged: panel.markInvalid(editor.propertyModel, !isValid)
        }
    }
    Row {
        id: buttons
        anchors { right: parent.right; bottom: parent.bottom; margins: Skin.body.panel.padding }
        spacing: 10
        PanelButton {
            objectName: "cancelButton"
            width: 70
            enabled: panel.edited || panel.invalid
            text: qsTr("Cancel") + Presentation.translationToken
            onClicked: panel.revert()
        }
        PanelButton {
            objectName: "importButton"
            width: 70
            visible: false
            text: qsTr("Import") + Presentation.translationToken
        }
        PanelButton {
            objectName: "saveButton"
            width: 70
            enabled: panel.edited && !panel.invalid
            skin: Skin.body.activePanelButton
            text: qsTr("Save") + Presentation.translationToken
            onClicked: panel.save()
        }
    }
}
