import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import QelSkin 1.0

TestCase {
    id: testCase
    name: "UnitTray"
    width: 400
    height: 200
    when: windowShown
    visible: true

    Component {
        id: trayComponent
        UnitTray { width: 400 }
    }
    Component {
        id: gaugeComponent
        CoolingCapacityGauge { width: 360 }
    }
    SignalSpy {
        id: picked
        signalName: "currentIndex"
    }

    readonly property var units: [
        { name: "Unit 1", activeAlarms: 2, temperature: 22, efficiency: 80, ccf: 50, enabled: true },
        { name: "Unit 2", activeAlarms: 0, temperature: 24, efficiency: 70, ccf: 95, enabled: true },
        { name: "Unit 3", activeAlarms: 5, temperature: 30, efficiency: 60, ccf: 110, enabled: false },
        { name: "Unit 4", activeAlarms: 0, temperature: 21, efficiency: 90, ccf: 10, enabled: true }
    ]

    function tile(tray, index) {
        var items = tray.children[0].contentItem.children
        for (var i = 0; i < items.length; ++i) {
            if (items[i].unitName === units[index].name)
                return items[i]
        }
        return null
    }

    function test_click_makes_current() {
        var tray = createTemporaryObject(trayComponent, testCase, { model: units })
        picked.target = tray
        picked.clear()
        var second = tile(tray, 1)
        mouseClick(second)
        compare(picked.count, 1)
        compare(picked.signalArguments[0][0], 1)
        verify(second.isCurrent)
        verify(!tile(tray, 0).isCurrent)
    }

    function test_disabled_unit_reads_zero() {
        var tray = createTemporaryObject(trayComponent, testCase, { model: units })
        var off = tile(tray, 2)
        verify(!off.isEnabled)
        compare(off.activeAlarmCount, 0)
        compare(off.temperature, 0)
        compare(off.coolingCapacityFactor, 0)
        verify(Qt.colorEqual(findChild(off, "bar").barColor, Skin.footer.unitTray.unitOffColor))
    }

    function test_tile_bar_colour_data() {
        return [
            { tag: "normal", index: 0, color: Skin.footer.unitTray.normalColor },
            { tag: "warning", index: 1, color: Skin.footer.unitTray.warningColor }
        ]
    }
    function test_tile_bar_colour(data) {
        var tray = createTemporaryObject(trayComponent, testCase, { model: units })
        verify(Qt.colorEqual(findChild(tile(tray, data.index), "bar").barColor, data.color))
    }

    function test_scrolling() {
        var tray = createTemporaryObject(trayComponent, testCase, { model: units })
        var list = tray.children[0]
        compare(list.contentX, 0)
        tray.scrollRight()
        verify(list.contentX > 0)
        tray.scrollRight()
        tray.scrollRight()
        compare(list.contentX, list.contentWidth - list.width) // stops at the end
        tray.scrollLeft()
        tray.scrollLeft()
        tray.scrollLeft()
        compare(list.contentX, 0)
    }

    function test_gauge_colour_data() {
        var skin = Skin.body.coolingCapacityGauge
        return [
            { tag: "up to normal", value: 90, color: skin.normalColor },
            { tag: "up to warning", value: 100, color: skin.warningColor },
            { tag: "above warning", value: 101, color: skin.highColor }
        ]
    }
    function test_gauge_colour(data) {
        var gauge = createTemporaryObject(gaugeComponent, testCase, { ccfValue: data.value })
        verify(Qt.colorEqual(findChild(gauge, "bar").barColor, data.color))
        fuzzyCompare(gauge.sectionWidth, (gauge.width - 3 * gauge.tickLabelWidth) / 3, 1e-9)
    }
}
