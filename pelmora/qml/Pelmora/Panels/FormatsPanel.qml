import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// How dates, times and measurements are shown, each with a preview of the
// choice: the panel's creation time in the chosen formats, 90 degrees
// Fahrenheit in the chosen measurement system.
BasePanel {
    id: panel

    property var presenter: Presentation.formatsSettings
    property var settings: Presentation.settings
    readonly property date created: new Date()
    readonly property bool edited: presenter !== null && presenter !== undefined
                                   && (dateCombo.currentIndex !== presenter.dateFormat
                                       || timeCombo.currentIndex !== presenter.timeFormat
                                       || measurementCombo.currentIndex !== presenter.measurement)

    // The format that an option's text stands for.
    function formatFor(setting, text) {
        if (!settings)
            return ""
        var option = settings.optionForValue(setting, text, true)
        if (option < 0)
            return ""
        var value = settings.valueForOption(setting, option)
        return value === undefined || value === null ? "" : String(value)
    }
    function datePreview(text) {
        return Qt.formatDate(created, formatFor(ISettings.DateFormat, text))
    }
    function timePreview(text) {
        return Qt.formatTime(created, formatFor(ISettings.TimeFormat, text))
    }
    function measurementPreview(index) {
        if (index === 1)
            return (presenter ? presenter.fromFahrenheit(90) : 0).toFixed(1) + " \u00b0C"
        return "90 \u00b0F"
    }
    function revert() {
        if (!presenter)
            return
        dateCombo.currentIndex = presenter.dateFormat
        timeCombo.currentIndex = presenter.timeFormat
        measurementCombo.currentIndex = presenter.measurement
    }
    function save() {
        presenter.dateFormat = dateCombo.currentIndex
        presenter.timeFormat = timeCombo.currentIndex
        presenter.measurement = measurementCombo.currentIndex
    }

    title: qsTr("DISPLAY FORMATS") + Presentation.translationToken
    onResetPanel: revert()

    Column {
        anchors.fill: parent
        anchors.margins: Skin.body.panel.padding

        Repeater {
            model: 3
            delegate: Item {
                width: parent.width
                height: 80
                TextCustom {
                    y: 10
                    width: 200
                    text: !panel.presenter ? ""
                          : index === 0 ? panel.presenter.dateFormatLabel
                          : index === 1 ? panel.presenter.timeFormatLabel : panel.presenter.measurementLabel
                    color: Skin.body.text.fontColor
                    font.pixelSize: Skin.body.text.fontSize
                    font.family: Skin.body.text.fontName
                }
            }
        }
    }
    ComboBox {
        id: dateCombo
        objectName: "dateCombo"
        x: Skin.body.panel.padding + 200
        y: Skin.body.panel.padding
        width: 160
        model: panel.presenter ? panel.presenter.dateFormats : []
    }
    ComboBox {
        id: timeCombo
        objectName: "timeCombo"
        x: dateCombo.x
        y: dateCombo.y + 80
        width: 160
        model: panel.presenter ? panel.presenter.timeFormats : []
    }
    ComboBox {
        id: measurementCombo
        objectName: "measurementCombo"
        x: dateCombo.x
        y: dateCombo.y + 160
        width: 160
        model: panel.presenter ? panel.presenter.measurements : []
    }
    Repeater {
        model: [dateCombo, timeCombo, measurementCombo]
        delegate: TextCustom {
            objectName: "preview" + index
            x: modelData.x
            y: modelData.y + modelData.height + 5
            text: index === 0 ? panel.datePreview(modelData.title)
                : index === 1 ? panel.timePreview(modelData.title)
                : panel.measurementPreview(modelData.currentIndex)
            color: Skin.body.text.fontColor
            font.pixelSize: Skin.body.text.fontSize
            font.family: Skin.body.text.fontName
        }
    }
    Row {
        anchors { right: parent.right; bottom: parent.bottom; margins: Skin.body.panel.padding }
        spacing: Skin.body.panel.padding
        PanelButton {
            objectName: "cancelButton"
            enabled: panel.edited
            text: qsTr("Cancel") + Presentation.translationToken
            onClicked: panel.revert()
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
