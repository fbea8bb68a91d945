import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The time range of the metering graphs: start and end, each a date and a
// time picker over working values that "Save" writes to the presenter and
// "Close" puts back.
BasePanel {
    id: panel

    property var presenter: Presentation.meterings
    property date workingStart
    property date workingEnd
    property bool edited: false
    // While the pickers are set from the presenter.
    property bool loading: false
    readonly property string dateFormat: Presentation.formatsSettings ? Presentation.formatsSettings.dateFormatString : ""
    readonly property string timeFormat: Presentation.formatsSettings ? Presentation.formatsSettings.timeFormatString : ""

    // The date part of `date` on the time of `time`, or the other way round.
    function withDate(time, date) {
        var d = new Date(time.getTime())
        d.setFullYear(date.getFullYear(), date.getMonth(), date.getDate())
        return d
    }
    function withTime(date, time) {
        var d = new Date(date.getTime())
        d.setHours(time.getHours(), time.getMinutes(), time.getSeconds())
        return d
    }
    function reload() {
        if (!presenter)
            return
        loading = true
        workingStart = presenter.startTime
        workingEnd = presenter.endTime
        startDate.currentDate = workingStart
        startTime.currentDate = workingStart
        endDate.currentDate = workingEnd
        endTime.currentDate = workingEnd
        loading = false
        edited = false
    }
    function save() {
        if (!presenter)
            return
        presenter.startTime = workingStart
        presenter.endTime = workingEnd
        edited = false
    }

    title: qsTr("SETTINGS") + Presentation.translationToken
    onResetPanel: reload()

    Column {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 12

        TextCustom {
            text: qsTr("Date Range") + Presentation.translationToken
            color: Skin.body.text.fontColor
            font.pixelSize: Skin.body.text.fontSize
            font.family: Skin.body.text.fontName
            font.bold: true
        }
        Row {
            spacing: 10
            TextCustom {
                width: 140
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Start Date") + Presentation.translationToken
                color: Skin.body.text.fontColor
                font.pixelSize: Skin.body.text.fontSize
                font.family: Skin.body.text.fontName
            }
            CalendarPicker {
                id: startDate
                objectName: "startDatePicker"
                width: 200
                height: 40
                format: panel.dateFormat
                onCurrentDateChanged: {
                    if (panel.loading)
                        return
                    panel.workingStart = panel.withDate(panel.workingStart, currentDate)
                    panel.edited = true
                }
            }
        }
        Row {
            spacing: 10
            TextCustom {
                width: 140
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Start Time") + Presentation.translationToken
                color: Skin.body.text.fontColor
                font.pixelSize: Skin.body.text.fontSize
                font.family: Skin.body.text.fontName
            }
            CalendarPicker {
                id: startTime
                objectName: "startTimePicker"
                width: 200
                height: 40
                timePicker: true
                format: panel.timeFormat
                onCurrentDateChanged: {
                    if (panel.loading)
                        return
                    panel.workingStart = panel.withTime(panel.workingStart, currentDate)
                    panel.edited = true
                }
            }
        }
        Row {
            spacing: 10
            TextCustom {
                width: 140
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("End Date") + Presentation.translationToken
                color: Skin.body.text.fontColor
                font.pixelSize: Skin.body.text.fontSize
                font.family: Skin.body.text.fontName
            }
            CalendarPicker {
                id: endDate
                objectName: "endDatePicker"
                width: 200
                height: 40
                format: panel.dateFormat
                onCurrentDateChanged: {
                    if (panel.loading)
                        return
                    panel.workingEnd = panel.withDate(panel.workingEnd, currentDate)
                    panel.edited = true
                }
            }
        }
        Row {
            spacing: 10
            TextCustom {
                width: 140
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("End Time") + Presentation.translationToken
                color: Skin.body.text.fontColor
                font.pixelSize: Skin.body.text.fontSize
                font.family: Skin.body.text.fontName
            }
            CalendarPicker {
                id: endTime
                objectName: "endTimePicker"
                width: 200
                height: 40
                timePicker: true
                format: panel.timeFormat
                onCurrentDateChanged: {
                    if (panel.loading)
                        return
                    panel.workingEnd = panel.withTime(panel.workingEnd, currentDate)
                    panel.edited = true
                }
            }
        }
    }

    Row {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        spacing: 10
        PanelButton {
            objectName: "closeButton"
            width: 75
            height: 25
            text: qsTr("Close") + Presentation.translationToken
            onClicked: panel.reload()
        }
        PanelButton {
            objectName: "saveButton"
            width: 75
            height: 25
            skin: Skin.body.activePanelButton
            enabled: panel.edited
            text: qsTr("Save") + Presentation.translationToken
            onClicked: panel.save()
        }
    }
}
