import QtQuick 2.4
import QelSkin 1.0
import DateTimePicker 1.0

// A date or time field. A click opens a pop-up in flyoutFog that edits a
// copy of currentDate: a month grid or date wheels for dates, wheels for
// times (12-hour with AM/PM when the format asks for it). "OK" takes the
// copy over.
Item {
    id: picker

    property var skin: Skin.body.calendarPicker
    property date currentDate
    property bool timePicker: false
    // A format text, or a Qt.DateFormat value.
    property var format: Qt.DefaultLocaleShortDate
    property bool useAmPm: {
        var text = typeof format === "string" ? format : Qt.locale().timeFormat(Locale.ShortFormat)
        return text.toLowerCase().indexOf("ap") >= 0
    }
    property bool hideSeconds: false
    property bool hideYears: false
    property bool calendarIconVisible: true
    property bool readOnly: false
    readonly property string text: formatDate(currentDate)
    property Item popup: null

    signal calendarPickerSelected()

    function isValidDate(d) {
        return d instanceof Date && !isNaN(d.getTime())
    }
    function formatDate(d) {
        if (!isValidDate(d))
            return ""
        if (typeof format === "string")
            return timePicker ? d.toLocaleTimeString(Qt.locale(), format) : d.toLocaleDateString(Qt.locale(), format)
        return timePicker ? Qt.formatTime(d, format) : Qt.formatDate(d, format)
    }
    function openPopup() {
        calendarPickerSelected()
        if (readOnly || popup)
            return null
        flyoutFog.fogVisible = true
        var start = isValidDate(currentDate) ? new Date(currentDate.getTime()) : new Date()
        popup = popupComponent.createObject(flyoutFog, { editDate: start })
        popup.x = (flyoutFog.width - popup.width) / 2
        popup.y = (flyoutFog.height - popup.height) / 2
        return popup
    }

    implicitWidth: skin.width
    implicitHeight: Skin.body.lineEdit.height

    LineEdit {
        id: field
        objectName: "field"
        anchors.left: parent.left
        anchors.right: icon.visible ? icon.left : parent.right
        anchors.rightMargin: icon.visible ? picker.skin.spacing : 0
        anchors.verticalCenter: parent.verticalCenter
        text: picker.text
        readOnly: picker.readOnly
        keyboardPopupEnabled: false
        MouseArea {
            anchors.fill: parent
            enabled: !picker.readOnly
            onClicked: picker.openPopup()
        }
    }
    BaseButton {
        id: icon
        objectName: "iconButton"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: picker.skin.iconSize
        height: picker.skin.iconSize
        visible: picker.calendarIconVisible && !picker.readOnly
        image: Skin.imageSource + (picker.timePicker ? "clock.png" : "calendar.png")
        onClicked: picker.openPopup()
    }

    Component {
        id: popupComponent

        Panel {
            id: popupPanel
            objectName: "calendarPopup"

            property date editDate
            property bool wheels: false
            // The month grid reports its own start-up date; listen only once it shows ours.
            property bool gridReady: false
            readonly property bool modified: editDate.getTime() !== picker.currentDate.getTime()
            readonly property var monthNames: [qsTr("Jan"), qsTr("Feb"), qsTr("Mar"), qsTr("Apr"), qsTr("May"),
                                               qsTr("Jun"), qsTr("Jul"), qsTr("Aug"), qsTr("Sep"), qsTr("Oct"),
                                               qsTr("Nov"), qsTr("Dec")]
            readonly property alias monthTumbler: monthTumbler
            readonly property alias dayTumbler: dayTumbler
            readonly property alias yearTumbler: yearTumbler
            readonly property alias hourTumbler: hourTumbler
            readonly property alias ampmTumbler: ampmTumbler
            readonly property alias minuteTumbler: minuteTumbler
            readonly property alias secondTumbler: secondTumbler
            readonly property alias datePicker: datePicker

            function hide() {
                visible = false
                destroy()
            }
            function daysIn(month, year) {
                return rules.getValidDayByMonthAndDay(month, 31, rules.isLeapYear(year))
            }
            function setDate(year, month, day) {
                var d = editDate
                day = rules.getValidDayByMonthAndDay(month, day, rules.isLeapYear(year))
                editDate = new Date(year, month, day, d.getHours(), d.getMinutes(), d.getSeconds())
                syncWheels()
            }
            function setTime(hours, minutes, seconds) {
                var d = editDate
                editDate = new Date(d.getFullYear(), d.getMonth(), d.getDate(), hours, minutes, seconds)
                syncWheels()
            }
            // Puts every wheel on the edited date.
            function syncWheels() {
                var d = editDate
                monthTumbler.setValue(d.getMonth())
                var days = daysIn(d.getMonth(), d.getFullYear())
                if (!dayTumbler.numericModel || dayTumbler.model.maxValue !== days) {
                    var old = dayTumbler.numericModel ? dayTumbler.model : null
                    dayTumbler.model = dayTumbler.createNumericModel(1, days, d.getDate())
                    if (old)
                        old.destroy()
                }
                dayTumbler.setValue(d.getDate())
                yearTumbler.setValue(d.getFullYear())
                var h = d.getHours()
                if (picker.useAmPm) {
                    hourTumbler.setValue(h % 12 === 0 ? 12 : h % 12)
                    ampmTumbler.setValue(h >= 12 ? 1 : 0)
                } else {
                    hourTumbler.setValue(h)
                }
                minuteTumbler.setValue(d.getMinutes())
                secondTumbler.setValue(d.getSeconds())
            }
            function dateWheelsChanged() {
                setDate(yearTumbler.model.currentValue, monthTumbler.currentIndex, dayTumbler.model.currentValue)
            }
            function timeWheelsChanged() {
                var hours = hourTumbler.model.currentValue
                if (picker.useAmPm)
                    hours = hours % 12 + (ampmTumbler.currentIndex === 1 ? 12 : 0)
                setTime(hours, minuteTumbler.model.currentValue, secondTumbler.model.currentValue)
            }

            title: picker.formatDate(editDate)
            system: true
            isOverlay: true
            width: picker.skin.popupWidth
            height: headerHeight + body.height + 2 * picker.skin.padding
            subHeaderComponent: picker.timePicker ? null : wheelSwitch
            onWheelsChanged: if (!wheels) datePicker.setDate(editDate)
            Component.onCompleted: {
                yearTumbler.model = yearTumbler.createNumericModel(1999, 2100, 2000)
                hourTumbler.model = picker.useAmPm ? hourTumbler.createNumericModel(1, 12, 12)
                                                   : hourTumbler.createNumericModel(0, 23, 0)
                minuteTumbler.model = minuteTumbler.createNumericModel(0, 59, 0)
                secondTumbler.model = secondTumbler.createNumericModel(0, 59, 0)
                syncWheels()
                datePicker.setDate(editDate)
                gridReady = true
            }

            DateModel { id: rules }

            Component {
                id: wheelSwitch
                ToggleSwitch {
                    objectName: "wheelSwitch"
                    skin: Skin.panelHeaderToggleSwitchSkin()
                    textMode: true
                    leftButtonText: qsTr("Month")
                    rightButtonText: qsTr("Wheels")
                    checked: popupPanel.wheels
                    onCheckedChanged: popupPanel.wheels = checked
                }
            }

            Column {
                id: body
                x: picker.skin.padding
                y: picker.skin.padding
                width: parent.width - 2 * x
                spacing: picker.skin.spacing

                DatePicker {
                    id: datePicker
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: !picker.timePicker && !popupPanel.wheels
                    width: parent.width
                    height: visible ? picker.skin.gridHeight : 0
                    dayCellDelegate: CalendarDayCell {}
                    platformStyle: DatePickerStyle {
                        dayColor: picker.skin.calendar.dayFontColor
                        monthColor: picker.skin.calendar.monthFontColor
                        weekDayColor: picker.skin.calendar.weekDayColor
                        weekEndColor: picker.skin.calendar.weekEndColor
                        otherMonthDayColor: picker.skin.calendar.otherMonthFontColor
                        currentDayColor: picker.skin.calendar.todayFontColor
                        selectedDayColor: picker.skin.calendar.selectedFontColor
                        backgroundImage: ""
                    }
                    onSelectedDateChanged: {
                        if (!popupPanel.gridReady)
                            return
                        var d = popupPanel.editDate
                        if (selectedDate.getFullYear() !== d.getFullYear() || selectedDate.getMonth() !== d.getMonth()
                                || selectedDate.getDate() !== d.getDate())
                            popupPanel.setDate(selectedDate.getFullYear(), selectedDate.getMonth(), selectedDate.getDate())
                    }
                }

                Row {
                    objectName: "dateWheels"
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: picker.skin.spacing
                    visible: !picker.timePicker && popupPanel.wheels
                    Tumbler {
                        id: monthTumbler
                        objectName: "monthTumbler"
                        model: popupPanel.monthNames
                        onChanged: popupPanel.dateWheelsChanged()
                    }
                    Tumbler {
                        id: dayTumbler
                        objectName: "dayTumbler"
                        onChanged: popupPanel.dateWheelsChanged()
                    }
                    Tumbler {
                        id: yearTumbler
                        objectName: "yearTumbler"
                        visible: !picker.hideYears
                        onChanged: popupPanel.dateWheelsChanged()
                    }
                }

                Row {
                    objectName: "timeWheels"
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: picker.skin.spacing
                    visible: picker.timePicker
                    Tumbler {
                        id: hourTumbler
                        objectName: "hourTumbler"
                        onChanged: popupPanel.timeWheelsChanged()
                    }
                    Tumbler {
                        id: minuteTumbler
                        objectName: "minuteTumbler"
                        onChanged: popupPanel.timeWheelsChanged()
                    }
                    Tumbler {
                        id: secondTumbler
                        objectName: "secondTumbler"
                        visible: !picker.hideSeconds
                        onChanged: popupPanel.timeWheelsChanged()
                    }
                    Tumbler {
                        id: ampmTumbler
                        objectName: "ampmTumbler"
                        visible: picker.useAmPm
                        model: [qsTr("AM"), qsTr("PM")]
                        onChanged: popupPanel.timeWheelsChanged()
                    }
                }

                Row {
                    anchors.right: parent.right
                    spacing: picker.skin.spacing
                    PanelButton {
                        objectName: "cancelButton"
                        text: qsTr("Cancel")
                        onClicked: popupPanel.hide()
                    }
                    PanelButton {
                        objectName: "okButton"
                        skin: Skin.body.activePanelButton
                        text: qsTr("OK")
                        enabled: popupPanel.modified
                        onClicked: {
                            picker.currentDate = popupPanel.editDate
                            popupPanel.hide()
                        }
                    }
                }
            }
        }
    }
}
