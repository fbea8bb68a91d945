import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import QelSkin 1.0

TestCase {
    id: testCase
    name: "Buttons"
    width: 500
    height: 300
    when: windowShown
    visible: true

    Component { id: panelButtonComponent; PanelButton { text: "OK" } }
    Component { id: footerHandleComponent; FooterHandle {} }
    Component { id: sliderSwitchComponent; SliderSwitch {} }
    Component { id: checkBoxComponent; CheckBox { text: "Box" } }
    Component { id: parameterButtonComponent; ParameterButton { text: "Info"; icon: "Info.png" } }
    Component { id: runHoursComponent; RunHoursIndicator {} }
    Component { id: hitboxHostComponent; Item { property alias box: box; Hitbox { id: box } } }
    Component { id: spyComponent; SignalSpy {} }

    function spy(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
    }

    function test_panel_button_states_data() {
        return [
            { tag: "enabled", enabled: true, useDisabledColor: false, opacity: 1, clicks: 1 },
            { tag: "disabled, faded", enabled: false, useDisabledColor: false,
              opacity: Skin.body.panelButton.disabledButtonOpacity, clicks: 0 },
            { tag: "disabled, coloured", enabled: false, useDisabledColor: true, opacity: 1, clicks: 0 }
        ]
    }
    function test_panel_button_states(data) {
        var button = createTemporaryObject(panelButtonComponent, testCase,
                                           { enabled: data.enabled, useDisabledColor: data.useDisabledColor })
        var clicks = spy(button, "clicked")
        mouseClick(button)
        compare(clicks.count, data.clicks)
        fuzzyCompare(button.opacity, data.opacity, 1e-6)
        if (data.useDisabledColor)
            verify(Qt.colorEqual(button.color, Skin.body.panelButton.disabledColor))
    }

    function test_active_bar_follows_skin() {
        var plain = createTemporaryObject(panelButtonComponent, testCase)
        verify(!findChild(plain, "activeBar").visible)
        var active = createTemporaryObject(panelButtonComponent, testCase, { skin: Skin.body.activePanelButton })
        var bar = findChild(active, "activeBar")
        verify(bar.visible)
        fuzzyCompare(bar.height, active.height * 0.2, 1e-6)
    }

    function test_footer_handle_toggles() {
        var handle = createTemporaryObject(footerHandleComponent, testCase)
        var toggled = spy(handle, "toggled")
        mouseClick(handle)
        mouseClick(handle)
        compare(toggled.count, 2)
        compare(toggled.signalArguments[0][0], true)
        compare(toggled.signalArguments[1][0], false)
    }

    function test_slider_switch_flips() {
        var sw = createTemporaryObject(sliderSwitchComponent, testCase)
        var slider = findChild(sw, "slider")
        verify(sw.checked)
        mouseClick(sw)
        verify(!sw.checked)
        tryCompare(slider, "x", Skin.body.sliderSwitch.padding)
    }

    function test_read_only_check_box() {
        var box = createTemporaryObject(checkBoxComponent, testCase, { readOnly: true })
        mouseClick(box)
        verify(!box.checked)
        compare(box.opacity, 0.5)
        box.readOnly = false
        mouseClick(box)
        verify(box.checked)
    }

    function test_parameter_button() {
        var button = createTemporaryObject(parameterButtonComponent, testCase)
        var clicks = spy(button, "clicked")
        var holds = spy(button, "longPress")
        mouseClick(button, button.width / 2, Skin.body.parameterButton.size / 2)
        compare(clicks.count, 1)
        mousePress(button, button.width / 2, Skin.body.parameterButton.size / 2)
        wait(1200)
        mouseRelease(button, button.width / 2, Skin.body.parameterButton.size / 2)
        compare(holds.count, 1)
        compare(String(button.iconSource), Skin.imageSource + "Info.png")
        compare(button.imageCenter.x, button.width / 2)
    }

    function test_run_hours_icon() {
        var indicator = createTemporaryObject(runHoursComponent, testCase)
        var icon = indicator.children[0]
        compare(String(icon.source), Skin.imagePath(Skin.drawer.runHoursPane.indicator.icon))
        indicator.runHoursTracking = false
        compare(String(icon.source), Skin.imagePath(Skin.drawer.runHoursPane.indicator.offIcon))
    }

    function test_hitbox() {
        var host = createTemporaryObject(hitboxHostComponent, testCase, { width: 50, height: 20 })
        verify(Qt.colorEqual(host.box.border.color, "yellow"))
        compare(host.box.width, 50)
        host.width = 0
        verify(Qt.colorEqual(host.box.border.color, "red"))
        compare(host.box.x, -1)
        compare(host.box.height, 22)
    }
}
