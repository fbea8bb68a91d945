import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The module's row delegates in a grid.
TestCase {
    id: testCase
    name: "Delegates"
    when: windowShown
    visible: true
    width: 800
    height: 600

    ListModel {
        id: alarms
        ListElement { c0: "2024-01-02 10:00"; c1: ""; c2: "Input over voltage"; severity: 1; name: "Input"; status: 1 }
        ListElement { c0: "2024-01-02 10:01"; c1: ""; c2: "Breaker trip"; severity: 2; name: "Breaker"; status: 2 }
        ListElement { c0: "2024-01-02 10:02"; c1: ""; c2: "Door open"; severity: 0; name: "Door"; status: 0 }
        ListElement { c0: "2024-01-02 10:03"; c1: ""; c2: "Unknown"; severity: 7; name: "Fan"; status: 5 }
    }
    Component {
        id: gridComponent
        ListGrid2 {
            // A list model has one column; the rows stand for a table's.
            function calculateColumnCount(row) {
                return row === 1 ? 3 : 0
            }
            width: 600
            height: 400
            model: alarms
            headerModel: ["Time", "", "Event"]
            sectionSizes: [200, 40, -1]
        }
    }
    Component {
        id: alarmDelegate
        AlarmListDelegate {}
    }
    Component {
        id: meteringDelegate
        StateFirstColumnListDelegate { stateSupported: true }
    }
    Component {
        id: componentDelegate
        ComponentListDelegate {}
    }
    Component {
        id: detailsDelegate
        AlarmDetailsDelegate {}
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    function rowAt(grid, row) {
        return grid.listView.itemAtIndex(row)
    }

    function test_severity_icons_data() {
        var skin = Skin.drawer.alarmPane.listGrid
        return [
            { tag: "alarm", row: 0, icon: skin.warning },
            { tag: "fault", row: 1, icon: skin.critical },
            { tag: "status", row: 2, icon: skin.normal },
            { tag: "other", row: 3, icon: skin.normal }
        ]
    }
    // The alarm row shows the severity in column 1, the metering row in column 0.
    function test_severity_icons(data) {
        var grid = createTemporaryObject(gridComponent, testCase, { delegate: alarmDelegate })
        var row = rowAt(grid, data.row)
        var icon = findChild(findChild(row, "cell1"), "severityIcon")
        verify(icon !== null)
        compare(String(icon.source), Skin.imagePath(data.icon))
        compare(icon.y, 9)
        compare(findChild(findChild(row, "cell0"), "severityIcon"), null)

        grid = createTemporaryObject(gridComponent, testCase, { delegate: meteringDelegate })
        row = rowAt(grid, data.row)
        compare(String(findChild(findChild(row, "cell0"), "stateIcon").source), Skin.imagePath(data.icon))
        row.stateSupported = false
        tryVerify(function() { return findChild(findChild(row, "cell0"), "stateIcon") === null })
    }

    function test_component_lamps_data() {
        var skin = Skin.body.alarmIndicator
        return [
            { tag: "warning", row: 0, color: skin.warningColor },
            { tag: "fault", row: 1, color: skin.faultColor },
            { tag: "ok", row: 2, color: skin.okColor },
            { tag: "unknown", row: 3, color: skin.unknownColor }
        ]
    }
    function test_component_lamps(data) {
        var grid = createTemporaryObject(gridComponent, testCase, { delegate: componentDelegate })
        var row = rowAt(grid, data.row)
        var lamp = findChild(row, "lamp")
        verify(Qt.colorEqual(lamp.color, data.color))
        compare(lamp.width, row.rowHeight - 20)
        compare(findChild(row, "name").text, alarms.get(data.row).name)
    }

    function test_unknown_lamp_when_selected() {
        var grid = createTemporaryObject(gridComponent, testCase, { delegate: componentDelegate })
        grid.listView.currentIndex = 3
        var row = rowAt(grid, 3)
        verify(row.selected)
        verify(Qt.colorEqual(findChild(row, "lamp").color, Skin.body.alarmIndicator.selectedUnknownColor))
    }

    function test_details_buttons() {
        var grid = createTemporaryObject(gridComponent, testCase, { delegate: detailsDelegate })
        var row = rowAt(grid, 0)
        var details = createTemporaryObject(spyComponent, testCase, { target: row, signalName: "detailsButtonClicked" })
        var acknowledge = createTemporaryObject(spyComponent, testCase,
                                                { target: row, signalName: "acknowledgeButtonClicked" })
        verify(row.readonly)
        verify(!row.gridLinesVisible)
        mouseClick(findChild(row, "detailsButton"))
        mouseClick(findChild(row, "acknowledgeButton"))
        compare(details.count, 1)
        compare(acknowledge.count, 1)
        row.acknowledgeButtonVisible = false
        verify(!findChild(row, "acknowledgeButton").visible)
    }
}
