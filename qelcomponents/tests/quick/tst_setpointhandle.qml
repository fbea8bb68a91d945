import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import QelSkin 1.0

TestCase {
    id: testCase
    name: "SetpointHandle"
    width: 300
    height: 300
    when: windowShown
    visible: true

    // The setpoint files are used by file, as the module's own QML does.
    property Component handleComponent: Qt.createComponent("qrc:/qml/QelComponents/SetpointHandle.qml")

    function test_empty_range_stands_still() {
        var handle = createTemporaryObject(handleComponent, testCase, { width: 240, height: 240 })
        handle.setRange(5, 5)
        compare(handle.minimum, 5)
        compare(handle.maximum, 5)
        compare(handle.value, 5)
        compare(handle.angle, 0)
        handle.setValue(9)
        compare(handle.value, 5)
    }

    function test_range_rules() {
        var handle = createTemporaryObject(handleComponent, testCase, { width: 240, height: 240, value: 50 })
        handle.setRange(10, 0) // the maximum is at least the minimum
        compare(handle.minimum, 10)
        compare(handle.maximum, 10)
        compare(handle.value, 10)
        handle.setRange(0, 100)
        handle.setValue(150)
        compare(handle.value, 100)
        handle.reset()
        compare(handle.value, 0)
    }

    function test_angle_data() {
        var offset = Skin.body.aveRoomTemp.angleOffset
        return [
            { tag: "minimum", value: 0, angle: 90 - offset },
            { tag: "middle", value: 50, angle: 0 },
            { tag: "maximum", value: 100, angle: -90 + offset }
        ]
    }
    function test_angle(data) {
        var handle = createTemporaryObject(handleComponent, testCase, { width: 240, height: 240, value: data.value })
        fuzzyCompare(handle.angle, data.angle, 1e-9)
        // A touch at the handle's own angle gives its value back.
        var rad = data.angle * Math.PI / 180
        var x = handle.width / 2 - Math.cos(rad) * 100
        var y = handle.height / 2 - Math.sin(rad) * 100
        fuzzyCompare(handle.valueAt(x, y), data.value, 1e-6)
    }

    function test_touch_outside_arc_keeps_value() {
        var handle = createTemporaryObject(handleComponent, testCase, { width: 240, height: 240, value: 30 })
        // Straight right of the centre is the other side of a left-hand gauge.
        compare(handle.valueAt(handle.width - 5, handle.height / 2), 30)
        var right = createTemporaryObject(handleComponent, testCase, { width: 240, height: 240, value: 30, isLeftDirection: false })
        fuzzyCompare(right.valueAt(right.width - 5, right.height / 2), 50, 1e-6)
    }

    function test_formatted_text() {
        var handle = createTemporaryObject(handleComponent, testCase, { width: 240, height: 240, value: 21.456, formatText: "%1°" })
        var text = findChild(handle, "valueText")
        compare(text.text, "21.5°")
    }

    function test_drag_selects_and_sets() {
        var handle = createTemporaryObject(handleComponent, testCase, { width: 240, height: 240, value: 0 })
        var cx = handle.width / 2
        var cy = handle.height / 2
        mousePress(handle, 5, cy)            // on the ring, left of the centre: 50
        mouseMove(handle, 6, cy)
        verify(handle.isSelected)
        fuzzyCompare(handle.value, 50, 1)
        mouseRelease(handle, 6, cy)
        var plus = findChild(handle, "plus")
        tryCompare(plus, "opacity", 1)
        var before = handle.value
        mouseClick(plus)
        fuzzyCompare(handle.value, before + 1, 1e-6)
    }
}
