import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0

TestCase {
    id: testCase
    name: "BarGraph"
    width: 300
    height: 300
    when: windowShown
    visible: true

    Component {
        id: barComponent
        BarGraph { width: 40; height: 200 }
    }

    function findChild(item, name) {
        for (var i = 0; i < item.children.length; ++i) {
            if (item.children[i].objectName === name)
                return item.children[i]
        }
        return null
    }

    function test_value_data() {
        return [
            { tag: "empty", value: 0, fraction: 0, color: "#008000", text: "0%" },
            { tag: "normal", value: 59, fraction: 0.59, color: "#008000", text: "59%" },
            { tag: "warning level", value: 60, fraction: 0.6, color: "#ffa500", text: "60%" },
            { tag: "high level", value: 80, fraction: 0.8, color: "#ff0000", text: "80%" },
            { tag: "above maximum", value: 150, fraction: 1, color: "#ff0000", text: "150%" },
            { tag: "below minimum", value: -20, fraction: 0, color: "#008000", text: "-20%" },
            { tag: "rounded text", value: 42.6, fraction: 0.426, color: "#008000", text: "43%" }
        ]
    }
    function test_value(data) {
        var bar = createTemporaryObject(barComponent, testCase, { value: data.value })
        verify(bar)
        fuzzyCompare(bar.fraction, data.fraction, 1e-9)
        compare(String(bar.barColor), data.color)
        compare(findChild(bar, "numeric").text, data.text)
        var inner = bar.height - 2 * bar.border.width
        fuzzyCompare(findChild(bar, "bar").height, inner * data.fraction, 1e-6)
    }

    function test_setRange_orders_bounds() {
        var bar = createTemporaryObject(barComponent, testCase, { value: 50 })
        bar.setRange(10, 0)
        compare(bar.minimum, 0)
        compare(bar.maximum, 10)
        compare(bar.clampedValue, 10)
        compare(bar.fraction, 1)
        compare(bar.value, 50) // the raw value stays as set
    }

    function test_empty_range_and_reset() {
        var bar = createTemporaryObject(barComponent, testCase, { value: 5 })
        bar.setRange(5, 5)
        compare(bar.fraction, 0)
        bar.setRange(0, 100)
        bar.setValue(70)
        compare(bar.clampedValue, 70)
        bar.reset()
        compare(bar.value, 0)
    }

    function test_horizontal_fills_width() {
        var bar = createTemporaryObject(barComponent, testCase,
                                        { orientation: Qt.Horizontal, width: 200, height: 40, value: 25 })
        var inner = bar.width - 2 * bar.border.width
        fuzzyCompare(findChild(bar, "bar").width, inner * 0.25, 1e-6)
        compare(findChild(bar, "numeric").x, 13)
    }
}
