import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0

// The log text panels, the audit log's buttons by role, the export overlay
// of the log screens and the battery screens' selections, over stand-ins.
TestCase {
    id: testCase
    name: "LogScreens"
    when: windowShown
    visible: true
    width: 1000
    height: 700

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
    }
    Component {
        id: logStandIn
        QtObject {
            property string mcpLog: ""
            property var exportFormats: ["TXT"]
        }
    }
    Component {
        id: auditStandIn
        QtObject {
            property var log: null
            property var sectionSizes: []
            property int clears: 0
            property var exportFormats: ["CSV"]
            function clear() { ++clears }
        }
    }
    Component {
        id: mcpComponent
        McpLogPanel {
            width: 400
            height: 400
        }
    }
    Component {
        id: auditComponent
        AuditLogPanel {
            width: 600
            height: 400
        }
    }
    Component {
        id: mcpScreenComponent
        McpLogScreen {
            width: 1000
            height: 700
        }
    }
    Component {
        id: readingsScreenComponent
        BatteryReadingsScreen {
            width: 1000
            height: 700
        }
    }

    function cleanup() {
        var list = flyoutFog.popups()
        for (var i = 0; i < list.length; ++i)
            list[i].destroy()
        tryCompare(flyoutFog, "popupCount", 0)
        Presentation.shell.setUserRole(0)
    }

    function test_log_text_rows() {
        var standIn = createTemporaryObject(logStandIn, testCase, { mcpLog: "a\nb\n" })
        var panel = createTemporaryObject(mcpComponent, testCase, { presenter: standIn })
        tryCompare(panel.list, "count", 3)
        tryVerify(function() { return panel.list.itemAtIndex(2) !== null })
        compare(panel.list.itemAtIndex(0).text, "a")
        compare(panel.list.itemAtIndex(2).text, "")
    }

    function test_content_width_follows_the_text() {
        var standIn = createTemporaryObject(logStandIn, testCase, { mcpLog: "short" })
        var panel = createTemporaryObject(mcpComponent, testCase, { presenter: standIn })
        var flick = panel.flickable
        compare(flick.contentWidth, flick.width)
        verify(!flick.interactive)
        standIn.mcpLog = "x\n" + new Array(400).join("wide ") + "\n"
        tryVerify(function() { return flick.contentWidth > flick.width })
        verify(flick.interactive)
        standIn.mcpLog = "short again"
        tryCompare(flick, "contentWidth", flick.width)
    }

    function test_audit_buttons_by_role_data() {
        return [
            { tag: "observer", role: 0, row: false, clear: false },
            { tag: "operator", role: 1, row: false, clear: false },
            { tag: "admin", role: 2, row: true, clear: false },
            { tag: "service", role: 3, row: true, clear: true }
        ]
    }
    function test_audit_buttons_by_role(data) {
        Presentation.shell.setUserRole(data.role)
        var standIn = createTemporaryObject(auditStandIn, testCase)
        var panel = createTemporaryObject(auditComponent, testCase, { presenter: standIn })
        compare(standIn.sectionSizes, [50, 200, 100, -1])
        compare(panel.buttonRow.visible, data.row)
        compare(panel.clearButton.visible, data.clear)
    }

    function test_audit_clear_asks_first() {
        Presentation.shell.setUserRole(IShellPresenter.ServiceRole)
        var standIn = createTemporaryObject(auditStandIn, testCase)
        var panel = createTemporaryObject(auditComponent, testCase, { presenter: standIn })
        mouseClick(panel.clearButton)
        tryCompare(flyoutFog, "popupCount", 1)
        var box = flyoutFog.popups()[0]
        compare(box.title, "Audit Log")
        compare(box.text, "Are you sure you want to clear audit log?")
        box.activate(box.buttonModel[0]) // Cancel
        compare(standIn.clears, 0)
        mouseClick(panel.clearButton)
        tryCompare(flyoutFog, "popupCount", 1)
        box = flyoutFog.popups()[0]
        box.activate(box.buttonModel[1])
        compare(standIn.clears, 1)
    }

    function test_export_overlay_comes_and_goes() {
        var screen = createTemporaryObject(mcpScreenComponent, testCase)
        tryVerify(function() { return screen.primaryPanelItem !== null })
        verify(!screen.exportShown)
        screen.primaryPanelItem.exportClicked()
        tryVerify(function() { return screen.exportShown })
        screen.rightOverlayItem.cancelClicked()
        tryVerify(function() { return !screen.exportShown })
        screen.primaryPanelItem.exportClicked()
        tryVerify(function() { return screen.exportShown })
        screen.resetScreen()
        verify(!screen.exportShown)
    }

    function test_readings_screen_states() {
        var presenter = Presentation.batteryReadings
        var screen = createTemporaryObject(readingsScreenComponent, testCase)
        compare(screen.state, "BatteryCycleMonitor")
        tryVerify(function() { return screen.secondPanelItem !== null })
        compare(screen.secondPanelItem.title, "BATTERY CYCLE MONITOR")
        presenter.selectedReading = IBatteryReadingsPresenter.BatteryTimeRemaining
        compare(screen.state, "BatteryTimeRemainig")
        tryCompare(screen.secondPanelItem, "title", "TIME REMAINING")

        screen.resetScreen()
        compare(presenter.selectedReading, IBatteryReadingsPresenter.BatteryCycleMonitor)
        compare(screen.state, "BatteryCycleMonitor")

        presenter.allCycleRecordsVisible = true
        tryVerify(function() { return screen.fullScreenOverlayItem !== null })
        screen.fullScreenOverlayItem.closeClicked()
        verify(!presenter.allCycleRecordsVisible)
        tryVerify(function() { return screen.fullScreenOverlayItem === null })
    }
}
