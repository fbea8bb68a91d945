import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0

// The status panel and its parameter buttons over the status panel
// presenter's own button rules, with the health gauge supported.
TestCase {
    id: testCase
    name: "StatusPanel"
    when: windowShown
    visible: true
    width: 1000
    height: 700

    readonly property var presenter: Presentation.statusPanel
    readonly property var parameters: IStatusPanelPresenter

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
        z: 10
    }
    Component {
        id: screenComponent
        PanelScreen {
            width: testCase.width
            height: testCase.height
            panelCount: 2
            primaryPanel: Component { StatusPanel {} }
        }
    }

    function support(components) {
        Presentation.shell.setSupportedComponents(components)
    }
    // Load, Voltage, Current and Frequency beside the status control.
    function fourButtons() {
        var wanted = [parameters.Load, parameters.Voltage, parameters.Current, parameters.Frequency]
        for (var i = 0; i < wanted.length; ++i)
            presenter.setParameterButton(i, wanted[i])
        presenter.setParameterButton(0, parameters.StatusControl)
        compare(presenter.parameterButtons, wanted)
    }
    function makePanel() {
        var screen = createTemporaryObject(screenComponent, testCase)
        tryVerify(function() { return screen.primaryPanelItem !== null })
        return screen
    }
    function loaders(panel) {
        var area = findChild(panel, "parameterButtons")
        var list = []
        for (var i = 0; i < area.buttons.length; ++i)
            list.push(findChild(area, "buttonLoader" + i))
        return list
    }
    function isAddButton(loader) {
        return loader.source.toString().indexOf("AddParameterButton.qml") >= 0
    }

    function init() {
        support([IShellPresenter.HealthGaugeComponent, IShellPresenter.ParameterButtonsComponent])
        Presentation.shell.setUserRole(IShellPresenter.AdminRole)
        fourButtons()
    }
    function cleanup() {
        presenter.setParameterButton(0, parameters.StatusControl)
        var list = flyoutFog.popups()
        for (var i = 0; i < list.length; ++i)
            list[i].destroy()
    }
    function cleanupTestCase() {
        support([])
        Presentation.shell.setUserRole(IShellPresenter.ObserverRole)
    }

    function test_title() {
        var panel = makePanel().primaryPanelItem
        compare(panel.title, "UNIT STATUS")
    }

    function test_four_buttons_beside_the_status_control_leave_no_add_button() {
        var panel = makePanel().primaryPanelItem
        var list = loaders(panel)
        compare(list.length, 4)
        for (var i = 0; i < list.length; ++i)
            verify(!isAddButton(list[i]), "button " + i)
        compare(list[0].item.text, "Load")
        verify(findChild(panel, "healthGauge").visible)

        presenter.removeStatusControl()
        verify(!findChild(panel, "statusControlArea").visible)
        list = loaders(panel)
        compare(list.length, 5)
        verify(isAddButton(list[4]))
        verify(!list[4].item.visible, "the add button waits for edit mode")
        panel.editMode = true
        verify(list[4].item.visible)
        compare(list[4].item.index, 4)
    }

    function test_add_button_lists_what_is_not_placed() {
        presenter.removeStatusControl()
        var panel = makePanel().primaryPanelItem
        panel.editMode = true
        var add = loaders(panel)[4].item
        var names = add.buildModel().map(function(entry) { return entry.name })
        verify(names.indexOf("Health Gauge") >= 0, "the removed status control is offered")
        verify(names.indexOf("Load") < 0, "placed buttons are not")
        add.choose(parameters.Efficiency)
        compare(presenter.parameterButtons[4], parameters.Efficiency)
    }

    function test_edit_mode_and_remove() {
        var panel = makePanel().primaryPanelItem
        var list = loaders(panel)
        verify(!list[1].item.editMode)
        panel.editMode = true
        for (var i = 0; i < list.length; ++i)
            verify(list[i].item.editMode)
        var remove = findChild(list[1].item, "removeButton")
        verify(remove.visible)
        mouseClick(remove)
        compare(presenter.parameterButtons, [parameters.Load, parameters.Current, parameters.Frequency, parameters.NoParameter])
        panel.editMode = false
        list = loaders(panel)
        verify(!list[0].item.editMode)

        // A long press on a button turns the whole panel's edit mode on.
        list[0].item.longPress()
        verify(panel.editMode)
        verify(loaders(panel)[2].item.editMode)
    }

    function test_observers_do_not_edit() {
        Presentation.shell.setUserRole(IShellPresenter.ObserverRole)
        var panel = makePanel().primaryPanelItem
        var button = loaders(panel)[0].item
        button.longPress()
        verify(!button.editMode)
        verify(!panel.editMode)
    }

    function test_information_toggles_on_the_other_side() {
        var screen = makePanel()
        var button = loaders(screen.primaryPanelItem)[0].item
        mouseClick(button, button.width / 2, button.skin.size / 2)
        verify(screen.rightOverlayItem !== null, "the left panel's information opens right")
        compare(Presentation.parameterInformationPanel.parameter, parameters.Load)
        mouseClick(button, button.width / 2, button.skin.size / 2)
        compare(screen.rightOverlayItem, null, "the same button closes it")

        var voltage = loaders(screen.primaryPanelItem)[1].item
        mouseClick(button, button.width / 2, button.skin.size / 2)
        mouseClick(voltage, voltage.width / 2, voltage.skin.size / 2)
        verify(screen.rightOverlayItem !== null, "another parameter keeps it open")
        compare(Presentation.parameterInformationPanel.parameter, parameters.Voltage)
    }

    function test_without_buttons_the_gauge_moves_up() {
        support([IShellPresenter.HealthGaugeComponent])
        var panel = makePanel().primaryPanelItem
        verify(!findChild(panel, "parameterButtons").visible)
        var area = findChild(panel, "statusControlArea")
        verify(area.y < 20)
        support([IShellPresenter.HealthBarComponent, IShellPresenter.ParameterButtonsComponent])
        verify(!findChild(panel, "healthGauge").visible)
        verify(findChild(panel, "healthBar").visible)
        tryVerify(function() { return area.y > 100 })
    }

    function test_gauge_writes_a_moved_threshold_back() {
        var control = Presentation.statusControl
        control.topWarning = 0.5
        var panel = makePanel().primaryPanelItem
        var gauge = findChild(panel, "healthGauge")
        gauge.topThresholdValue = 0.7
        fuzzyCompare(control.topWarning, 0.7, 1e-9)
    }

    function test_long_press_on_the_gauge_opens_its_setup_for_admins() {
        var panel = makePanel().primaryPanelItem
        var gauge = findChild(panel, "healthGauge")
        Presentation.shell.currentScreen = IShellPresenter.StatusLanding
        Presentation.shell.setUserRole(IShellPresenter.OperatorRole)
        gauge.longPress()
        compare(Presentation.shell.currentScreen, IShellPresenter.StatusLanding)
        Presentation.shell.setUserRole(IShellPresenter.AdminRole)
        panel.editMode = true
        gauge.centerLongPressed()
        compare(Presentation.shell.currentScreen, IShellPresenter.ConfigureStatusGauge)
        verify(!panel.editMode)
        Presentation.shell.currentScreen = IShellPresenter.StatusLanding
    }
}
