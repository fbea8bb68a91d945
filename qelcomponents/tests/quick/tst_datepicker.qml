import QtQuick 2.4
import QtTest 1.1
import DateTimePicker 1.0

TestCase {
    id: testCase
    name: "DatePicker"
    width: 400
    height: 400
    when: windowShown
    visible: true

    Component {
        id: pickerComponent
        DatePicker { width: 350; height: 350 }
    }
    Component {
        id: spyComponent
        SignalSpy { signalName: "selectedDateChanged" }
    }

    property var picker: null
    property var spy: null
    property var area: null
    property var grid: null

    function init() {
        picker = createTemporaryObject(pickerComponent, testCase)
        picker.setDate(new Date(2027, 7, 20)) // August 2027, 1st on a Sunday
        spy = createTemporaryObject(spyComponent, testCase, { target: picker })
        area = findChild(picker, "gridArea")
        grid = findChild(picker, "grid")
    }

    function cellCentre(index) {
        return Qt.point((index % 7 + 0.5) * grid.cellWidth, (Math.floor(index / 7) + 0.5) * grid.cellHeight)
    }
    function drag(fromX, fromY, toX, toY) {
        mousePress(area, fromX, fromY)
        mouseMove(area, (fromX + toX) / 2, (fromY + toY) / 2)
        mouseMove(area, toX, toY)
        mouseRelease(area, toX, toY)
    }

    function test_shows_date() {
        compare(picker.model.selectedDate.getDate(), 20)
        compare(picker.currentIndex, 6 + 19)
        compare(picker.monthLabel, new Date(2027, 7, 20).toLocaleDateString(Qt.locale(), "MMMM yyyy"))
    }

    function test_swipe_data() {
        return [
            { tag: "90 px left: nothing", dx: -90, month: 7, signals: 0 },
            { tag: "120 px left: next month", dx: -120, month: 8, signals: 1 },
            { tag: "120 px right: previous month", dx: 120, month: 6, signals: 1 }
        ]
    }
    function test_swipe(data) {
        var start = data.dx < 0 ? 200 : 50
        drag(start, 100, start + data.dx, 100)
        compare(picker.model.selectedDate.getMonth(), data.month)
        compare(spy.count, data.signals)
    }

    function test_tap_selects_day() {
        var at = cellCentre(6 + 2) // the 3rd
        mouseClick(area, at.x, at.y)
        compare(picker.model.selectedDate.getDate(), 3)
        compare(picker.currentIndex, 8)
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0].getDate(), 3)
    }

    function test_tap_with_movement_selects_nothing() {
        var at = cellCentre(6 + 2)
        drag(at.x, at.y, at.x + 30, at.y)
        compare(picker.model.selectedDate.getDate(), 20)
        compare(spy.count, 0)
    }

    function test_tap_other_month_day() {
        var at = cellCentre(0) // 26 July
        mouseClick(area, at.x, at.y)
        compare(picker.model.selectedDate.getMonth(), 6)
        compare(picker.model.selectedDate.getDate(), 26)
        compare(picker.currentIndex, picker.model.firstDayOffset + 25)
    }

    function test_arrows() {
        mouseClick(findChild(picker, "nextArrow"))
        compare(picker.model.selectedDate.getMonth(), 8)
        mouseClick(findChild(picker, "previousArrow"))
        mouseClick(findChild(picker, "previousArrow"))
        compare(picker.model.selectedDate.getMonth(), 6)
        compare(spy.count, 3)
    }

    function test_event_mark() {
        picker.setEvent(new Date(2027, 7, 3), true)
        verify(picker.model.get(8).hasEventDay)
    }
}
