import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0

TestCase {
    id: testCase
    name: "AlarmIndicator"
    width: 100
    height: 100
    when: windowShown
    visible: true

    Component {
        id: indicatorComponent
        AlarmIndicator { width: 30 }
    }

    function test_count_data() {
        return [
            { tag: "none", count: 0, visible: true, text: "0", color: "#008000" },
            { tag: "nine", count: 9, visible: true, text: "9", color: "#ff0000" },
            { tag: "ten", count: 10, visible: true, text: "!", color: "#ff0000" },
            { tag: "negative", count: -1, visible: false, text: "-1", color: "#008000" }
        ]
    }
    function test_count(data) {
        var indicator = createTemporaryObject(indicatorComponent, testCase, { activeAlarmCount: data.count })
        compare(indicator.visible, data.visible)
        compare(indicator.countText, data.text)
        compare(String(indicator.color), data.color)
        compare(indicator.height, indicator.width)
    }
}
