import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import QelSkin 1.0

TestCase {
    id: testCase
    name: "ToggleSwitch"
    width: 300
    height: 100
    when: windowShown
    visible: true

    Component {
        id: switchComponent
        ToggleSwitch { textMode: true; leftButtonText: "Off"; rightButtonText: "On" }
    }

    function test_click_sides() {
        var sw = createTemporaryObject(switchComponent, testCase)
        var right = findChild(sw, "rightHalf")
        var left = findChild(sw, "leftHalf")
        mouseClick(right)
        verify(sw.checked)
        mouseClick(right)
        verify(sw.checked)
        mouseClick(left)
        verify(!sw.checked)
    }

    function test_handle_slides_and_init_jumps() {
        var sw = createTemporaryObject(switchComponent, testCase)
        var handle = findChild(sw, "handle")
        verify(handle.visible)
        compare(handle.x, sw.padding)
        sw.checked = true
        verify(handle.x < sw.width - sw.padding - handle.width) // still moving
        tryCompare(handle, "x", sw.width - sw.padding - handle.width)
        sw.init(false)
        compare(handle.x, sw.padding) // no animation
    }

    // Stretched by its holder (a property browser's editor column), the
    // handle still carries the word of the chosen side.
    function test_handle_on_the_chosen_word_when_wide() {
        var sw = createTemporaryObject(switchComponent, testCase, { width: 280 })
        var handle = findChild(sw, "handle")
        var halves = [findChild(sw, "leftHalf"), findChild(sw, "rightHalf")]
        for (var side = 0; side < 2; ++side) {
            sw.init(side === 1)
            var half = halves[side]
            compare(handle.x + handle.width / 2, half.x + half.width / 2)
        }
    }

    function test_read_only() {
        var sw = createTemporaryObject(switchComponent, testCase, { readOnly: true, checked: true })
        verify(!sw.enabled)
        verify(Qt.colorEqual(sw.color, Skin.body.toggleSwitch.readOnlyColor))
        verify(!findChild(sw, "leftHalf").visible)
        verify(findChild(sw, "rightHalf").visible)
        mouseClick(sw, 5, sw.height / 2)
        verify(sw.checked)
    }

    function test_without_handle_shows_segments() {
        var sw = createTemporaryObject(switchComponent, testCase, { skin: Skin.panelHeaderToggleSwitchSkin() })
        verify(!findChild(sw, "handle").visible)
        verify(findChild(sw, "separator").visible)
        compare(sw.width, findChild(sw, "leftHalf").width + findChild(sw, "rightHalf").width + 2 * sw.padding)
    }
}
