import QtQuick 2.4
import QtTest 1.1
import DateTimePicker 1.0

TestCase {
    id: testCase
    name: "DateModel"

    Component {
        id: modelComponent
        DateModel {}
    }

    function sameDay(a, b) {
        return a.getFullYear() === b.getFullYear() && a.getMonth() === b.getMonth() && a.getDate() === b.getDate()
    }

    function test_month_data() {
        return [
            { tag: "1st on a Monday (March 2027)", date: new Date(2027, 2, 15), offset: 0, first: new Date(2027, 2, 1) },
            { tag: "1st on a Sunday (August 2027)", date: new Date(2027, 7, 20), offset: 6, first: new Date(2027, 6, 26) },
            { tag: "February of four full weeks (2027)", date: new Date(2027, 1, 10), offset: 0, first: new Date(2027, 1, 1) },
            { tag: "leap February (2028)", date: new Date(2028, 1, 29), offset: 1, first: new Date(2028, 0, 31) }
        ]
    }
    function test_month(data) {
        var model = createTemporaryObject(modelComponent, testCase)
        model.changeModel(data.date)
        compare(model.count, 42)
        compare(model.firstDayOffset, data.offset)
        verify(sameDay(model.get(0).dateOfDay, data.first))
        verify(sameDay(model.get(data.offset).dateOfDay, new Date(data.date.getFullYear(), data.date.getMonth(), 1)))
        // Cells run one day apart and only the shown month is "this month".
        for (var i = 1; i < 42; ++i) {
            var day = model.get(i).dateOfDay
            verify(sameDay(day, new Date(data.first.getFullYear(), data.first.getMonth(), data.first.getDate() + i)))
            compare(model.get(i).isOtherMonthDay, day.getMonth() !== data.date.getMonth())
        }
    }

    function test_next_month_keeps_day_data() {
        return [
            { tag: "31 January to February", from: new Date(2027, 0, 31), next: new Date(2027, 1, 28) },
            { tag: "31 January to leap February", from: new Date(2028, 0, 31), next: new Date(2028, 1, 29) },
            { tag: "31 December to January", from: new Date(2027, 11, 31), next: new Date(2028, 0, 31) },
            { tag: "31 May to June", from: new Date(2027, 4, 31), next: new Date(2027, 5, 30) }
        ]
    }
    function test_next_month_keeps_day(data) {
        var model = createTemporaryObject(modelComponent, testCase)
        model.changeModel(data.from)
        model.showNext()
        verify(sameDay(model.selectedDate, data.next), model.selectedDate.toString())
        model.showPrevious()
        compare(model.selectedDate.getMonth(), data.from.getMonth())
    }

    function test_valid_day_data() {
        return [
            { tag: "January", month: 0, day: 31, leap: false, result: 31 },
            { tag: "April", month: 3, day: 31, leap: false, result: 30 },
            { tag: "February", month: 1, day: 30, leap: false, result: 28 },
            { tag: "leap February", month: 1, day: 30, leap: true, result: 29 },
            { tag: "12 is January", month: 12, day: 31, leap: false, result: 31 },
            { tag: "-1 is December", month: -1, day: 31, leap: false, result: 31 },
            { tag: "November", month: 10, day: 31, leap: true, result: 30 }
        ]
    }
    function test_valid_day(data) {
        var model = createTemporaryObject(modelComponent, testCase)
        compare(model.getValidDayByMonthAndDay(data.month, data.day, data.leap), data.result)
    }

    function test_leap_year_data() {
        return [
            { tag: "2024", year: 2024, leap: true }, { tag: "2027", year: 2027, leap: false },
            { tag: "1900", year: 1900, leap: false }, { tag: "2000", year: 2000, leap: true }
        ]
    }
    function test_leap_year(data) {
        var model = createTemporaryObject(modelComponent, testCase)
        compare(model.isLeapYear(data.year), data.leap)
    }

    function test_events() {
        var model = createTemporaryObject(modelComponent, testCase)
        model.changeModel(new Date(2027, 7, 20)) // offset 6
        model.setEvent(new Date(2027, 7, 3), true)
        verify(model.get(6 + 2).hasEventDay)
        model.setEvent(new Date(2027, 8, 3), true)  // other month
        model.setEvent(new Date(2028, 7, 3), true)  // other year
        var marked = 0
        for (var i = 0; i < 42; ++i)
            marked += model.get(i).hasEventDay ? 1 : 0
        compare(marked, 1)
        model.setEvent(new Date(2027, 7, 3), false)
        verify(!model.get(8).hasEventDay)
    }

    function test_current_day() {
        var model = createTemporaryObject(modelComponent, testCase)
        var today = model.currentDate
        compare(model.get(model.firstDayOffset + today.getDate() - 1).isCurrentDay, true)
        compare(model.getMonthYearString(), today.toLocaleDateString(Qt.locale(), "MMMM yyyy"))
    }
}
