import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// Edits the set point of the chosen threshold with a slider; nothing is
// written before Save.
BasePanel {
    id: panel

    property var presenter: Presentation.thresholds
    property bool edited: false
    property bool _loading: false
    readonly property alias slider: slider

    signal notifications()

    function headerTexts() {
        return [qsTr("Alarm Description"), qsTr("Actual"), qsTr("Setpoint"), qsTr("Alarm")]
    }
    function measureString() {
        return presenter && typeof presenter.selectedThresholdMeasureString === "function"
               ? presenter.selectedThresholdMeasureString() : ""
    }
    function setSlider(value) {
        _loading = true
        slider.value = value
        _loading = false
    }
    function cancel() {
        setSlider(presenter ? presenter.selectedThresholdValue : 0)
        edited = false
    }
    function save() {
        if (presenter)
            presenter.selectedThresholdValue = slider.visibleValue
        edited = false
    }

    title: qsTr("EDIT ALARM") + Presentation.translationToken
    onResetPanel: cancel()

    Connections {
        target: Presentation
        function onTranslationTokenChanged() { header.model = panel.headerTexts() }
    }
    Connections {
        target: panel.presenter ? panel.presenter : null
        ignoreUnknownSignals: true
        // A new threshold, or a new value of this one, ends an edit.
        function onSelectedThresholdChanged() { panel.cancel() }
    }

    Column {
        anchors.fill: parent
        anchors.margins: Skin.body.panel.padding
        spacing: Skin.body.panel.padding

        ListHeader {
            id: header
            width: parent.width
            model: panel.headerTexts()
            sectionSizes: [150, 70, 70, 70]
            sortingEnabled: false
        }
        Row {
            width: parent.width
            TextCustom {
                objectName: "nameText"
                width: 150
                elide: Text.ElideRight
                text: panel.presenter ? panel.presenter.selectedName : ""
                color: Skin.body.text.fontColor
                font.pixelSize: 14
                font.family: Skin.body.text.fontName
            }
            TextCustom {
                objectName: "actualText"
                width: 70
                text: panel.presenter ? panel.presenter.selectedActualValue : ""
                color: "grey"
                font.pixelSize: 14
                font.family: Skin.body.text.fontName
            }
            TextCustom {
                objectName: "setpointText"
                width: 70
                text: Math.round(slider.visibleValue) + panel.measureString()
                color: Skin.body.text.fontColor
                font.pixelSize: 14
                font.family: Skin.body.text.fontName
            }
            TextCustom {
                objectName: "alarmText"
                width: 70
                text: panel.presenter ? panel.presenter.selectedThresholdValueString : ""
                color: Skin.body.text.fontColor
                font.pixelSize: 14
                font.bold: true
                font.family: Skin.body.text.fontName
            }
        }
        SliderControl {
            id: slider
            objectName: "slider"
            width: parent.width
            minimum: panel.presenter ? panel.presenter.selectedThresholdMinimumValue : 0
            maximum: panel.presenter ? panel.presenter.selectedThresholdMaximumValue : 0
            step: 1
            showMinMaxValues: true
            showMeasurementUnits: true
            measurementUnitLeft: "\u2103"
            measurementUnitRight: "\u2103"
            onVisibleValueChanged: if (!panel._loading) panel.edited = true
        }
        Row {
            anchors.right: parent.right
            spacing: Skin.body.panel.padding
            PanelButton {
                objectName: "notificationsButton"
                text: qsTr("Notifications") + Presentation.translationToken
                onClicked: panel.notifications()
            }
            PanelButton {
                objectName: "cancelButton"
                enabled: panel.edited
                text: qsTr("Cancel") + Presentation.translationToken
                onClicked: panel.cancel()
            }
            PanelButton {
                objectName: "saveButton"
                enabled: panel.edited
                skin: Skin.body.activePanelButton
                text: qsTr("Save") + Presentation.translationToken
                onClicked: panel.save()
            }
        }
    }
}
