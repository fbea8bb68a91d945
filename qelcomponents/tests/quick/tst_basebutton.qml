import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import QelSkin 1.0

TestCase {
    id: testCase
    name: "BaseButton"
    width: 200
    height: 200
    when: windowShown
    visible: true

    Component {
        id: buttonComponent
        BaseButton {
            width: 60
            height: 60
            image: Skin.imagePath("Plus.png")
        }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    function makeButton(properties) {
        var button = createTemporaryObject(buttonComponent, testCase, properties)
        var clicks = createTemporaryObject(spyComponent, testCase, { target: button, signalName: "clicked" })
        var longPresses = createTemporaryObject(spyComponent, testCase, { target: button, signalName: "longPress" })
        return { button: button, clicks: clicks, longPresses: longPresses }
    }

    function test_click_flips_checkable() {
        var t = makeButton({ checkable: true })
        mouseClick(t.button)
        compare(t.clicks.count, 1)
        verify(t.button.checked)
        mouseClick(t.button)
        verify(!t.button.checked)

        var plain = makeButton({})
        mouseClick(plain.button)
        compare(plain.clicks.count, 1)
        verify(!plain.button.checked)
    }

    function test_autorepeat_second() {
        var t = makeButton({ autoRepeat: true })
        mousePress(t.button)
        wait(1000)
        mouseRelease(t.button)
        // 50 ms apart: about 20 in one second (timers may run a little late).
        verify(t.clicks.count >= 14 && t.clicks.count <= 21, "clicks: " + t.clicks.count)
        compare(t.longPresses.count, 0)
    }

    function test_autorepeat_short_tap_clicks_once() {
        var t = makeButton({ autoRepeat: true, autoRepeatInterval: 1000 })
        mouseClick(t.button)
        compare(t.clicks.count, 1)
    }

    function test_hold_data() {
        return [
            { tag: "long press enabled", longPressEnabled: true, clicks: 0, longPresses: 1 },
            { tag: "long press disabled", longPressEnabled: false, clicks: 1, longPresses: 0 }
        ]
    }
    function test_hold(data) {
        var t = makeButton({ longPressEnabled: data.longPressEnabled })
        mousePress(t.button)
        tryCompare(t.button, "pressed", true)
        wait(1200) // beyond the press-and-hold delay
        mouseRelease(t.button)
        compare(t.clicks.count, data.clicks)
        compare(t.longPresses.count, data.longPresses)
    }
}
