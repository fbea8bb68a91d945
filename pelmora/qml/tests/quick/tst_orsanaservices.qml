import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0
import "qrc:/Pelmora/Shell"

// The remote-service screen: the operation list of the library's presenter
// following the role, the actions panel over a stand-in, and the link
// indicator following the shell.
TestCase {
    id: testCase
    name: "OrsanaServices"
    when: windowShown
    visible: true
    width: 1000
    height: 700

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
    }
    Component {
        id: standInComponent
        QtObject {
            property int serviceMaintenanceMode: 0
            property bool isManualCallInitating: false
            property bool isDelayedCallResetting: false
            property int scheduledCallInterval: 60
            property date firstCallDate: new Date(2026, 2, 4, 0, 0, 0)
            property date dateEndTime: new Date(2026, 2, 4, 17, 30, 0)
            property bool manualCalls: true
            property var calls: []
            function note(name) { var list = calls.slice(); list.push(name); calls = list }
            function setModeSupported() { return true }
            function manualCallSupported() { return manualCalls }
            function resetDelaySupported() { return true }
            function cleanBuffersSupported() { return true }
            function setFirstCallSupported() { return true }
            function setCallIntervalSupported() { return true }
            function setServiceMaintenanceMode() { note("mode") }
            function initiateManualCall() { note("call") }
            function resetDelayedCall() { note("reset") }
            function cleanOrsanaDataBuffer() { note("clean") }
        }
    }
    Component {
        id: actionsComponent
        OrsanaServicesOperationsActionsPanel {
            width: 480
            height: 600
        }
    }
    Component {
        id: screenComponent
        OrsanaServicesOperationsScreen {
            width: 1000
            height: 700
        }
    }
    Component {
        id: indicatorComponent
        OrsanaServicesIndicator {}
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    function cleanup() {
        Presentation.shell.setUserRole(0)
        Presentation.shell.setOrsanaServicesState(0)
        Presentation.orsanaServicesOperations.selectedOperation = 0
    }
    function makeActions() {
        var standIn = createTemporaryObject(standInComponent, testCase)
        return createTemporaryObject(actionsComponent, testCase, { presenter: standIn })
    }

    function test_interval_field_data() {
        return [
            { tag: "below", text: "14", written: 60 },
            { tag: "lowest", text: "15", written: 15 },
            { tag: "highest", text: "43200", written: 43200 },
            { tag: "above", text: "43201", written: 60 },
            { tag: "not a number", text: "1e3", written: 60 },
            { tag: "negative", text: "-20", written: 60 }
        ]
    }
    function test_interval_field(data) {
        var panel = makeActions()
        compare(panel.intervalField.text, "60")
        panel.intervalField.text = data.text
        compare(panel.presenter.scheduledCallInterval, data.written)
        compare(panel.intervalField.isValid, data.written !== 60)
    }

    function test_buttons_follow_the_presenter() {
        var panel = makeActions()
        compare(panel.modeButton.text, "Reset")
        panel.presenter.serviceMaintenanceMode = 1
        compare(panel.modeButton.text, "Set")
        verify(panel.callButton.enabled)
        panel.presenter.isManualCallInitating = true
        verify(!panel.callButton.enabled)
        panel.presenter.isDelayedCallResetting = true
        verify(!panel.resetButton.enabled)

        mouseClick(panel.modeButton)
        mouseClick(panel.cleanButton)
        mouseClick(panel.callButton) // disabled
        compare(panel.presenter.calls, ["mode", "clean"])
    }

    function test_unsupported_row_is_hidden() {
        var standIn = createTemporaryObject(standInComponent, testCase, { manualCalls: false })
        var panel = createTemporaryObject(actionsComponent, testCase, { presenter: standIn })
        verify(!panel.callButton.parent.parent.visible)
        verify(panel.resetButton.parent.parent.visible)
    }

    function test_pickers_write_only_a_change() {
        var panel = makeActions()
        compare(panel.datePicker.currentDate.getTime(), panel.presenter.firstCallDate.getTime())
        compare(panel.timePicker.currentDate.getTime(), panel.presenter.dateEndTime.getTime())
        var spy = createTemporaryObject(spyComponent, testCase,
                                        { target: panel.presenter, signalName: "firstCallDateChanged" })
        panel.datePicker.currentDate = new Date(panel.presenter.firstCallDate.getTime())
        compare(spy.count, 0)
        panel.datePicker.currentDate = new Date(2026, 5, 1)
        compare(spy.count, 1)
        compare(panel.presenter.firstCallDate.getTime(), new Date(2026, 5, 1).getTime())

        panel.presenter.scheduledCallInterval = 90
        panel.resetPanel()
        compare(panel.intervalField.text, "90")
    }

    function test_operation_rows_follow_the_role() {
        var screen = createTemporaryObject(screenComponent, testCase)
        tryVerify(function() { return screen.primaryPanelItem !== null })
        var table = screen.primaryPanelItem.table
        tryCompare(table.listView, "count", 2)
        Presentation.shell.setUserRole(IShellPresenter.OperatorRole)
        tryCompare(table.listView, "count", 3)
        Presentation.shell.setUserRole(IShellPresenter.ObserverRole)
        tryCompare(table.listView, "count", 2)
    }

    function test_right_panel_follows_the_operation_data() {
        return [
            { tag: "status", operation: 0, title: "STATUS" },
            { tag: "support", operation: 1, title: "SUPPORT" },
            { tag: "actions", operation: 2, title: "ACTIONS" }
        ]
    }
    function test_right_panel_follows_the_operation(data) {
        Presentation.shell.setUserRole(IShellPresenter.AdminRole)
        var screen = createTemporaryObject(screenComponent, testCase)
        Presentation.orsanaServicesOperations.selectedOperation = data.operation
        tryVerify(function() { return screen.secondPanelItem !== null && screen.secondPanelItem.title === data.title })
        compare(screen.primaryPanelItem.table.currentIndex, data.operation)
    }

    function test_status_panel_refreshes_while_shown() {
        var screen = createTemporaryObject(screenComponent, testCase)
        tryVerify(function() { return screen.secondPanelItem !== null })
        var status = screen.secondPanelItem
        verify(status.refreshTimer.running)
        compare(status.refreshTimer.interval, 1000)
        screen.visible = false
        verify(!status.refreshTimer.running)
    }

    function test_indicator_states_data() {
        return [
            { tag: "not supported", state: 0, image: "" },
            { tag: "on", state: 1, image: "OrsanaOn.png" },
            { tag: "off", state: 2, image: "OrsanaOff.png" }
        ]
    }
    function test_indicator_states(data) {
        Presentation.shell.setOrsanaServicesState(data.state === 0 ? 1 : 0)
        var indicator = createTemporaryObject(indicatorComponent, testCase)
        var spy = createTemporaryObject(spyComponent, testCase,
                                        { target: indicator, signalName: "stateIndicatorChanged" })
        Presentation.shell.setOrsanaServicesState(data.state)
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], data.state)
        var source = String(indicator.image.source)
        if (data.image === "") {
            compare(source, "")
            compare(indicator.width, 0)
        } else {
            verify(source.indexOf(data.image) >= 0, source)
            tryCompare(indicator.image, "status", Image.Ready)
            compare(indicator.width, indicator.image.sourceSize.width - 5)
            compare(indicator.height, indicator.image.sourceSize.height)
        }
    }
}
