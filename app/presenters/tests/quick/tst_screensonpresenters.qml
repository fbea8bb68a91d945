import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0

// The screen manager opens the operations, service and information screens
// on the program's presenters; the fault reset reaches the unit as a frame.
TestCase {
    id: testCase
    name: "ScreensOnPresenters"
    when: windowShown
    visible: true
    width: 1024
    height: 768

    readonly property var shell: Presentation.shell

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
        z: 99
    }

    function initTestCase() {
        var screens = []
        for (var i = 0; i < IShellPresenter.CUSTOM_SCREEN; ++i)
            screens.push(i)
        shell.setSupportedScreens(screens)
    }
    // The operations are an operator's.
    function init() {
        shell.setUserRole(IShellPresenter.OperatorRole)
    }
    function createManager() {
        var component = Qt.createComponent("qrc:/Pelmora/Screens/ScreenManager.qml")
        compare(component.status, Component.Ready, component.errorString())
        var manager = createTemporaryObject(component, testCase)
        manager.anchors.fill = testCase
        return manager
    }

    function test_screens_data() {
        return [
            { tag: "unit operations", screen: IShellPresenter.UnitOperations, presenter: "unitOperations" },
            { tag: "system operations", screen: IShellPresenter.SystemOperations, presenter: "systemOperations" },
            { tag: "bypass transfer", screen: IShellPresenter.BypassTransfer, presenter: "transfer" },
            { tag: "output waveform", screen: IShellPresenter.OutputCurrentVoltage, presenter: "output" },
            { tag: "components", screen: IShellPresenter.Components, presenter: "components" },
            { tag: "scheduler", screen: IShellPresenter.Scheduler, presenter: "scheduler" },
            { tag: "service history", screen: IShellPresenter.ServiceHistory, presenter: "serviceHistory" },
            { tag: "spare parts", screen: IShellPresenter.SpareParts, presenter: "spareParts" },
            { tag: "thresholds", screen: IShellPresenter.Thresholds, presenter: "thresholds" },
            { tag: "total run hours", screen: IShellPresenter.TotalRunHours, presenter: "totalRunHours" },
            { tag: "performance", screen: IShellPresenter.UPSPerfomance, presenter: "upsPerfomanceMonitor" },
            { tag: "backup", screen: IShellPresenter.BackupAndRestore, presenter: "backupAndRestore" },
            { tag: "date and time", screen: IShellPresenter.DateAndTime, presenter: "" },
            { tag: "display", screen: IShellPresenter.DisplayProperties, presenter: "" },
            { tag: "formats", screen: IShellPresenter.Formats, presenter: "formatsSettings" }
        ]
    }
    function test_screens(data) {
        var manager = createManager()
        shell.currentScreen = data.screen
        tryVerify(function() { return manager.currentScreen !== null })
        var screen = manager.currentScreen
        // Not the stand-in of a missing file.
        compare(screen.screenName, undefined)
        tryVerify(function() { return screen.primaryPanelItem !== null })
        if (data.presenter !== "" && screen.primaryPanelItem.presenter !== undefined)
            compare(screen.primaryPanelItem.presenter, Presentation[data.presenter])
        shell.currentScreen = IShellPresenter.StatusLanding
    }

    function test_fault_reset_sends_one_frame() {
        var manager = createManager()
        shell.currentScreen = IShellPresenter.UnitOperations
        tryVerify(function() { return manager.currentScreen !== null && manager.currentScreen.primaryPanelItem !== null })
        var screen = manager.currentScreen
        screen.primaryPanelItem.resetFaultClicked()
        var dialog = screen.fullScreenOverlayItem
        verify(dialog)
        compare(dialog.title, "reset fault")
        var before = sentFrames.count
        dialog.buttonModel[1].callback()
        compare(sentFrames.count, before + 1)
        compare(screen.fullScreenOverlayItem, null)
        shell.currentScreen = IShellPresenter.StatusLanding
    }
}
