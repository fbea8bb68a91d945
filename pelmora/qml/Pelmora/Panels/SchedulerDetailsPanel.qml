import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// When the chosen task runs: on a day of every month, on a day of every
// year, both or neither. An unchecked row is saved as "never" (-1, an
// invalid date).
BasePanel {
    id: panel

    property var presenter: Presentation.scheduler
    property bool edited: false
    property bool _loading: false
    readonly property var dayNumbers: {
        var days = []
        for (var i = 1; i <= 31; ++i)
            days.push(String(i))
        return days
    }

    function validDate(value) {
        return value instanceof Date && !isNaN(value.getTime())
    }
    function reject() {
        _loading = true
        var day = presenter ? presenter.dayOfMonth : -1
        monthly.checked = day !== -1 && day !== undefined
        dayCombo.currentIndex = monthly.checked ? day : -1
        var date = presenter ? presenter.dayOfYear : undefined
        yearly.checked = validDate(date)
        yearPicker.currentDate = yearly.checked ? date : new Date()
        _loading = false
        edited = false
    }
    function save() {
        if (presenter) {
            // Both taken before the first write, which may be announced back.
            var day = monthly.checked ? dayCombo.currentIndex : -1
            var date = yearly.checked ? yearPicker.currentDate : new Date(NaN)
            presenter.dayOfMonth = day
            presenter.dayOfYear = date
        }
        edited = false
    }
    function markEdited() {
        if (!_loading)
            edited = true
    }

    title: qsTr("task properties") + Presentation.translationToken
    onResetPanel: reject()

    Connections {
        target: panel.presenter ? panel.presenter : null
        ignoreUnknownSignals: true
        function onSelectedItemChanged() { panel.reject() }
    }

    Column {
        anchors.fill: parent
        anchors.margins: Skin.body.panel.padding
        spacing: Skin.body.panel.padding

        Row {
            spacing: Skin.body.panel.padding
            CheckBox {
                id: monthly
                objectName: "monthlyCheck"
                width: 120
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Monthly") + Presentation.translationToken
                onCheckedChanged: {
                    if (checked && !panel._loading)
                        dayCombo.currentIndex = 0
                    panel.markEdited()
                }
            }
            ComboBox {
                id: dayCombo
                objectName: "dayCombo"
                width: 100
                model: panel.dayNumbers
                onCurrentIndexChanged: panel.markEdited()
            }
        }
        Row {
            spacing: Skin.body.panel.padding
            CheckBox {
                id: yearly
                objectName: "yearlyCheck"
                width: 120
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Yearly") + Presentation.translationToken
                onCheckedChanged: panel.markEdited()
            }
            CalendarPicker {
                id: yearPicker
                objectName: "yearPicker"
                width: 100
                format: Presentation.formatsSettings ? Presentation.formatsSettings.dateFormatString
                                                     : Qt.DefaultLocaleShortDate
                onCurrentDateChanged: panel.markEdited()
            }
        }
        Row {
            anchors.right: parent.right
            spacing: Skin.body.panel.padding
            PanelButton {
                objectName: "cancelButton"
                text: qsTr("Cancel") + Presentation.translationToken
                onClicked: panel.reject()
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
