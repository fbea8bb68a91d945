import QtQuick 2.4

// The 42 day cells (6 weeks, Monday first) of the month of selectedDate.
ListModel {
    id: dateModel

    // Cells before the 1st of the month: its weekday, Monday 0 to Sunday 6.
    property int firstDayOffset: 0
    property date selectedDate: new Date()
    property date currentDate: new Date()

    signal monthChanged()

    function sameDay(a, b) {
        return a.getFullYear() === b.getFullYear() && a.getMonth() === b.getMonth() && a.getDate() === b.getDate()
    }
    function changeModel(date) {
        clear()
        selectedDate = date
        var year = date.getFullYear()
        var month = date.getMonth()
        firstDayOffset = (new Date(year, month, 1).getDay() + 6) % 7
        for (var i = 0; i < 42; ++i) {
            var day = new Date(year, month, 1 - firstDayOffset + i)
            append({
                dateOfDay: day,
                isCurrentDay: sameDay(day, currentDate),
                isOtherMonthDay: day.getMonth() !== month,
                hasEventDay: false
            })
        }
        monthChanged()
    }
    function isLeapYear(year) {
        return (year % 4 === 0 && year % 100 !== 0) || year % 400 === 0
    }
    // month counts from 0; 12 wraps to 0 and -1 to 11.
    function getValidDayByMonthAndDay(month, day, leapYear) {
        if (month === 12)
            month = 0
        else if (month === -1)
            month = 11
        switch (month) {
        case 3: case 5: case 8: case 10:
            return Math.min(day, 30)
        case 1:
            return Math.min(day, leapYear ? 29 : 28)
        default:
            return day
        }
    }
    function moveMonths(delta) {
        var year = selectedDate.getFullYear()
        var month = selectedDate.getMonth() + delta
        if (month > 11) {
            month = 0
            ++year
        } else if (month < 0) {
            month = 11
            --year
        }
        var day = getValidDayByMonthAndDay(month, selectedDate.getDate(), isLeapYear(year))
        changeModel(new Date(year, month, day))
    }
    function showNext() {
        moveMonths(1)
    }
    function showPrevious() {
        moveMonths(-1)
    }
    function getMonthYearString() {
        return selectedDate.toLocaleDateString(Qt.locale(), "MMMM yyyy")
    }
    function setEvent(eventDate, enable) {
        if (eventDate.getFullYear() !== selectedDate.getFullYear() || eventDate.getMonth() !== selectedDate.getMonth())
            return
        setProperty(firstDayOffset + eventDate.getDate() - 1, "hasEventDay", enable)
    }

    Component.onCompleted: changeModel(currentDate)
}
