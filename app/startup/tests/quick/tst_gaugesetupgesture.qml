import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0

// The status panel's long press over the program's shell: it opens the gauge
// setup only where the unit has that screen (a unit with a transformer), as
// the menu offers it only there.
TestCase {
    id: testCase
    name: "GaugeSetupGesture"
    when: windowShown
    visible: true
    width: 1000
    height: 700

    readonly property var shell: Presentation.shell
    // Transformer 1 and its "enabled" setting, as the unit's configuration
    // stores them.
    readonly property int xfm1: 3
    readonly property int enabledSetting: 0
    property int roleBefore

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
        z: 10
    }
    Component {
        id: panelComponent
        StatusPanel {
            width: 600
            height: 600
        }
    }

    function initTestCase() {
        roleBefore = shell.userRole
    }
    function cleanupTestCase() {
        unit.setRole(roleBefore)
    }
    function init() {
        unit.setRole(IShellPresenter.AdminRole)
        shell.currentScreen = IShellPresenter.StatusLanding
    }
    function cleanup() {
        unit.putOption(xfm1, enabledSetting, 1)
        shell.currentScreen = IShellPresenter.StatusLanding
    }

    // The gauge or the bar, whichever the program shows.
    function statusControl(panel) {
        var gauge = findChild(panel, "healthGauge")
        if (gauge && gauge.visible)
            return gauge
        var bar = findChild(panel, "healthBar")
        verify(bar && bar.visible, "the panel shows the gauge or the bar")
        return bar
    }

    function test_long_press_opens_the_setup_only_where_it_exists_data() {
        return [
            { tag: "with a transformer", transformer: true },
            { tag: "without a transformer", transformer: false }
        ]
    }
    function test_long_press_opens_the_setup_only_where_it_exists(data) {
        unit.putOption(xfm1, enabledSetting, data.transformer ? 1 : 0)
        compare(shell.isSupportedScreen(IShellPresenter.ConfigureStatusGauge), data.transformer,
                "the menu's check")
        var panel = createTemporaryObject(panelComponent, testCase)
        var control = statusControl(panel)
        waitForRendering(panel)
        var expected = data.transformer ? IShellPresenter.ConfigureStatusGauge : IShellPresenter.StatusLanding

        // A long press on the control's middle, as the user gives it (held
        // past the control's long-press time, shortened here).
        control.longPressTime = 300
        mousePress(control, control.width / 2, control.height / 2)
        wait(1000)
        mouseRelease(control, control.width / 2, control.height / 2)
        compare(shell.currentScreen, expected, "a long press on the " + control.objectName)
        // And any other way the panel has to the setup.
        shell.currentScreen = IShellPresenter.StatusLanding
        panel.openGaugeSetup()
        compare(shell.currentScreen, expected, "openGaugeSetup()")
    }
}
