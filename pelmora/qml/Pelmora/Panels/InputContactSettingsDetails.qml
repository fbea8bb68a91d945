import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The current input contact's message (a preset text or one typed by the
// user), its contact form and its delay. Edits are kept here until Save.
BasePanel {
    id: panel

    property var presenter: Presentation.inputContactSettings
    property bool edited: false
    property bool editedPreset: false
    property string editedMessage
    property real editedDelay: 0
    property bool _resetting: false
    readonly property real rowHeight: 40
    readonly property real sideMargin: 10
    readonly property var presetTexts: presenter ? presenter.predefinedStrings : []
    readonly property var formTypes: presenter ? presenter.predefinedTypes : []
    readonly property bool textValid: editedPreset || isValidText(messageField.text)
    readonly property alias presetSwitch: presetSwitch
    readonly property alias presetCombo: presetCombo
    readonly property alias messageField: messageField
    readonly property alias formCombo: formCombo
    readonly property alias delaySlider: delaySlider
    readonly property alias delayLabel: delayLabel
    readonly property alias cancelButton: cancelButton
    readonly property alias saveButton: saveButton

    // The store's rule, measured in the bytes the contact's record holds.
    function isValidText(text) {
        return presenter ? presenter.textRefusal(0, text) === "" : false
    }
    function delayText() {
        if (!presenter)
            return ""
        return qsTr("Delay Current: ") + Number(presenter.delay).toFixed(presenter.delayDecimals) + qsTr(" seconds")
                + Presentation.translationToken
    }
    function reset() {
        _resetting = true
        if (presenter) {
            delaySlider.minimum = presenter.delayTimeMin
            delaySlider.maximum = presenter.delayTimeMax
            editedDelay = presenter.delay
            delaySlider.value = editedDelay
            editedMessage = presenter.message
            var at = presetTexts.indexOf(editedMessage)
            editedPreset = at >= 0
            presetSwitch.init(editedPreset)
            if (editedPreset) {
                presetCombo.currentIndex = at
                messageField.text = presenter.defaultMessage
            } else {
                presetCombo.currentIndex = 0
                messageField.text = editedMessage
            }
            formCombo.currentIndex = Math.max(0, formTypes.indexOf(presenter.contactType))
        }
        delayLabel.text = delayText()
        edited = false
        _resetting = false
    }
    // Every write is announced as a contact change, on which the panel
    // resets to the stored values: the edits are taken before the first.
    function save() {
        if (!presenter)
            return
        var chosenPreset = editedPreset
        var chosenMessage = editedMessage
        var chosenForm = formTypes.length > 0 ? formTypes[formCombo.currentIndex] : undefined
        var chosenDelay = editedDelay
        presenter.preset = chosenPreset
        presenter.message = chosenMessage
        if (chosenForm !== undefined)
            presenter.contactType = chosenForm
        presenter.delay = chosenDelay
        reset()
    }

    title: presenter ? presenter.channel : ""
    system: true

    onResetPanel: reset()

    Connections {
        target: panel.presenter
        ignoreUnknownSignals: true
        function onCurrentContactChanged() { panel.reset() }
    }
    // The delay label is set, not bound, so it follows a new language here.
    Connections {
        target: Presentation
        function onTranslationTokenChanged() { delayLabel.text = panel.delayText() }
    }

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: panel.sideMargin
        anchors.rightMargin: panel.sideMargin
        anchors.top: parent.top
        anchors.topMargin: panel.sideMargin
        spacing: 5

        Item {
            width: parent.width
            height: panel.rowHeight
            TextCustom {
                color: Skin.body.text.fontColor
                font.pixelSize: Skin.body.text.fontSize
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Custom or Preset") + Presentation.translationToken
            }
            ToggleSwitch {
                id: presetSwitch
                objectName: "presetSwitch"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                textMode: true
                leftButtonText: qsTr("Custom") + Presentation.translationToken
                rightButtonText: qsTr("Preset") + Presentation.translationToken
                onCheckedChanged: {
                    if (panel._resetting)
                        return
                    panel.edited = true
                    panel.editedPreset = checked
                    panel.editedMessage = checked ? presetCombo.title
                                                  : (panel.presenter ? panel.presenter.defaultMessage : "")
                    messageField.text = panel.editedMessage
                }
            }
        }
        Item {
            width: parent.width
            height: panel.rowHeight
            TextCustom {
                id: messageLabel
                color: Skin.body.text.fontColor
                font.pixelSize: Skin.body.text.fontSize
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("String") + Presentation.translationToken
            }
            ComboBox {
                id: presetCombo
                objectName: "presetCombo"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 300
                visible: panel.editedPreset
                model: panel.presetTexts
                onCurrentIndexChanged: {
                    if (panel._resetting || !panel.editedPreset)
                        return
                    panel.editedMessage = textAt(currentIndex)
                    panel.edited = true
                }
            }
            LineEdit {
                id: messageField
                objectName: "messageField"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 300
                visible: !panel.editedPreset
                // The keyboard's title: the contact, and the row's name.
                title: panel.title
                caption: messageLabel.text
                rule: panel.presenter
                isValid: panel.editedPreset || panel.isValidText(text)
                onTextChanged: {
                    if (panel._resetting || panel.editedPreset)
                        return
                    panel.edited = true
                    if (panel.isValidText(text))
                        panel.editedMessage = text
                }
            }
        }
        Item {
            width: parent.width
            height: panel.rowHeight
            visible: panel.formTypes.length > 0
            TextCustom {
                color: Skin.body.text.fontColor
                font.pixelSize: Skin.body.text.fontSize
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Form") + Presentation.translationToken
            }
            ComboBox {
                id: formCombo
                objectName: "formCombo"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 300
                model: panel.formTypes
                onCurrentIndexChanged: if (!panel._resetting) panel.edited = true
            }
        }
        TextCustom {
            id: delayLabel
            objectName: "delayLabel"
            color: Skin.body.text.fontColor
            font.pixelSize: Skin.body.text.fontSize
            width: parent.width
            height: panel.rowHeight
            verticalAlignment: Text.AlignVCenter
            visible: panel.presenter ? panel.presenter.delayVisible : false
        }
        SliderControl {
            id: delaySlider
            objectName: "delaySlider"
            width: parent.width
            height: panel.rowHeight
            visible: delayLabel.visible
            step: panel.presenter && panel.presenter.delayDecimals > 0
                  ? Math.pow(10, -panel.presenter.delayDecimals) : 1
            showMinMaxValues: true
            showMeasurementUnits: true
            measurementUnitLeft: " " + qsTr("sec") + Presentation.translationToken
            measurementUnitRight: qsTr("sec") + Presentation.translationToken
            onValueChanged: {
                if (panel._resetting)
                    return
                panel.editedDelay = roundValue(value)
                panel.edited = true
            }
        }
    }

    Row {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        spacing: 10

        PanelButton {
            id: cancelButton
            objectName: "cancelButton"
            width: 70
            text: qsTr("Cancel") + Presentation.translationToken
            enabled: panel.edited
            onClicked: panel.reset()
        }
        PanelButton {
            id: saveButton
            objectName: "saveButton"
            width: 70
            skin: Skin.body.activePanelButton
            text: qsTr("Save") + Presentation.translationToken
            enabled: panel.edited && panel.textValid
            onClicked: panel.save()
        }
    }
}
