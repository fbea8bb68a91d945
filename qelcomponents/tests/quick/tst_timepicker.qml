import QtQuick 2.4
import QtTest 1.1
import DateTimePicker 1.0

TestCase {
    id: testCase
    name: "TimePicker"
    width: 400
    height: 400
    when: windowShown
    visible: true

    Component {
        id: pickerComponent
        TimePicker { width: 300; height: 300 }
    }

    // A point at angle degrees clockwise from 12 o'clock, at fraction of the width from the centre.
    function pointAt(picker, angle, fraction) {
        var r = picker.width * fraction
        var rad = (angle - 90) * Math.PI / 180
        return Qt.point(picker.width / 2 + r * Math.cos(rad), picker.height / 2 + r * Math.sin(rad))
    }
    function dragAround(picker, fraction, from, to) {
        var a = pointAt(picker, from, fraction)
        mousePress(picker, a.x, a.y)
        var steps = 10
        for (var i = 1; i <= steps; ++i) {
            var p = pointAt(picker, from + (to - from) * i / steps, fraction)
            mouseMove(picker, p.x, p.y)
        }
        var b = pointAt(picker, to, fraction)
        mouseRelease(picker, b.x, b.y)
    }

    function test_twelve_hour_dial_data() {
        return [
            { tag: "1 h", hours: 1, rotation: 30, text: "01" },
            { tag: "13 h on the same mark", hours: 13, rotation: 390, text: "13" },
            { tag: "noon", hours: 12, rotation: 360, text: "12" },
            { tag: "24 h is midnight", hours: 24, rotation: 0, text: "00" }
        ]
    }
    function test_twelve_hour_dial(data) {
        var picker = createTemporaryObject(pickerComponent, testCase, { hours: data.hours })
        compare(findChild(picker, "hourHand").rotation, data.rotation)
        compare(findChild(picker, "hourText").text, data.text)
        compare(data.rotation % 360, (data.hours % 12) * 30)
    }

    function test_minutes_wrap() {
        var picker = createTemporaryObject(pickerComponent, testCase, { minutes: 60 })
        compare(picker.minutes, 0)
        picker.minutes = 45
        compare(findChild(picker, "minuteHand").rotation, 270)
    }

    function test_drag_minutes_data() {
        return [
            { tag: "20 degrees: 3 minutes", from: 0, to: 20, start: 0, result: 3 },
            { tag: "4 degrees: nothing", from: 0, to: 4, start: 0, result: 0 },
            { tag: "backwards over 12", from: 3, to: -30, start: 0, result: 55 }
        ]
    }
    function test_drag_minutes(data) {
        var picker = createTemporaryObject(pickerComponent, testCase, { minutes: data.start })
        dragAround(picker, 0.4, data.from, data.to)
        compare(picker.minutes, data.result)
        compare(picker.hours, 0)
    }

    function test_drag_hours_two_turns() {
        var picker = createTemporaryObject(pickerComponent, testCase, { hours: 11 })
        dragAround(picker, 0.15, 330, 390) // two hour steps past 12 o'clock
        compare(picker.hours, 13)
        compare(picker.minutes, 0)
    }

    function test_press_outside_dial_does_nothing() {
        var picker = createTemporaryObject(pickerComponent, testCase, { minutes: 10 })
        mousePress(picker, 2, 2)
        mouseMove(picker, picker.width - 2, 2)
        mouseRelease(picker, picker.width - 2, 2)
        compare(picker.minutes, 10)
    }
}
