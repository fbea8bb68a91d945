import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import QelSkin 1.0

TestCase {
    id: testCase
    name: "Popups"
    width: 800
    height: 600
    when: windowShown
    visible: true

    // Left uncovered by the fog in the occlusion case.
    Rectangle {
        id: occlusion
        x: 700
        y: 0
        width: 100
        height: 60
        property int presses: 0
        MouseArea {
            anchors.fill: parent
            onPressed: ++occlusion.presses
        }
    }
    FlyoutFog {
        id: flyoutFog
    }

    Component {
        id: flyoutComponent
        Flyout {
            width: 300
            height: 200
            titleText: "Details"
        }
    }
    // A pop-up that notes when the fog hides it.
    Component {
        id: popupComponent
        Rectangle {
            property bool hidden: false
            function hide() {
                hidden = true
                destroy()
            }
            color: "gray"
        }
    }
    Component {
        id: messageComponent
        MessageBox {
            title: "Question"
            text: "Save the changes?"
        }
    }
    Component {
        id: receiverComponent
        QtObject {
            property var received: []
            function answer(value) {
                received = received.concat([value === undefined ? "none" : value])
            }
        }
    }

    function cleanup() {
        flyoutFog.setOcclusionItem(null)
        var list = flyoutFog.popups()
        for (var i = 0; i < list.length; ++i)
            list[i].destroy()
        tryCompare(flyoutFog, "popupCount", 0)
    }

    function test_flyout_show_data() {
        // Fog 800 x 600; arrow 24 high at 20 from the top: the box starts 32 above the spot.
        return [
            { tag: "arrow flips left near the left edge", px: 50, py: 100, right: false, x: 50, y: 68, offset: 0 },
            { tag: "arrow stays right", px: 400, py: 100, right: true, x: 100, y: 68, offset: 0 },
            { tag: "40 px overflow below moves box up, arrow down", px: 400, py: 472, right: true, x: 100, y: 400, offset: 40 }
        ]
    }
    function test_flyout_show(data) {
        var flyout = createTemporaryObject(flyoutComponent, testCase)
        flyout.show(data.px, data.py)
        compare(flyout.parent, flyoutFog)
        verify(flyout.visible)
        verify(flyoutFog.visible)
        compare(flyout.rightArrow, data.right)
        compare(flyout.x, data.x)
        compare(flyout.y, data.y)
        compare(flyout.arrowOffset, data.offset)
        // The arrow tip still points at the spot.
        compare(flyout.y + Skin.body.flyout.arrowTopMargin + flyout.arrowOffset + flyout.arrowHeight / 2, data.py)
        flyout.hide()
        verify(!flyout.visible)
        compare(flyout.parent, testCase)
        compare(flyoutFog.popupCount, 0)
    }

    function test_fog_walk_data() {
        return [
            { tag: "outside both hides both", x: 600, y: 500, hidden: [true, true], occluded: 0 },
            { tag: "inside the lower hides the upper", x: 20, y: 20, hidden: [false, true], occluded: 0 },
            { tag: "inside the upper hides none", x: 180, y: 180, hidden: [false, false], occluded: 0 },
            { tag: "on the occlusion item hides none", x: 720, y: 20, hidden: [false, false], occluded: 1 }
        ]
    }
    function test_fog_walk(data) {
        var lower = popupComponent.createObject(flyoutFog, { x: 0, y: 0, width: 200, height: 200 })
        var upper = popupComponent.createObject(flyoutFog, { x: 150, y: 150, width: 100, height: 100 })
        // Only the newest pop-up takes input.
        verify(!lower.enabled)
        verify(upper.enabled)
        flyoutFog.setOcclusionItem(occlusion)
        occlusion.presses = 0
        var hiddenLower = false
        var hiddenUpper = false
        lower.hiddenChanged.connect(function() { hiddenLower = true })
        upper.hiddenChanged.connect(function() { hiddenUpper = true })
        mouseClick(flyoutFog, data.x, data.y)
        compare([hiddenLower, hiddenUpper], data.hidden)
        compare(occlusion.presses, data.occluded)
        if (!hiddenUpper && !hiddenLower)
            compare(flyoutFog.popupCount, 2)
    }

    function test_fog_enables_the_newest_after_the_top_closes() {
        var lower = popupComponent.createObject(flyoutFog, { width: 100, height: 100 })
        var upper = popupComponent.createObject(flyoutFog, { x: 300, width: 100, height: 100 })
        verify(!lower.enabled)
        upper.hide()
        tryVerify(function() { return lower.enabled })
    }

    function test_message_box_buttons_data() {
        return [
            { tag: "callback, then destroyed", entry: { name: "Yes", callback: true }, calls: ["none"], stays: false },
            { tag: "callback with params", entry: { name: "Yes", callback: true, params: 7 }, calls: [7], stays: false },
            { tag: "keep stays open", entry: { name: "Apply", callback: true, keep: true }, calls: ["none"], stays: true },
            { tag: "handleSlot on callbackObject with params",
              entry: { name: "Yes", handleSlot: "answer", callbackObject: true, params: "p" }, calls: ["p"], stays: false },
            { tag: "handleSlot without params", entry: { name: "Yes", handleSlot: "answer", callbackObject: true },
              calls: ["none"], stays: false },
            { tag: "handleSlot on the box itself", entry: { name: "Close", handleSlot: "hide" }, calls: [], stays: false }
        ]
    }
    function test_message_box_buttons(data) {
        var receiver = createTemporaryObject(receiverComponent, testCase)
        var entry = {}
        for (var key in data.entry)
            entry[key] = data.entry[key]
        if (entry.callback === true)
            entry.callback = function(value) { receiver.answer(value) }
        if (entry.callbackObject === true)
            entry.callbackObject = receiver
        var box = messageComponent.createObject(flyoutFog, { buttonModel: [entry, { name: "Other" }] })
        var button = findChild(box, "button0")
        compare(button.text, entry.name)
        verify(button.skin === Skin.body.panelButton)
        mouseClick(button)
        compare(receiver.received, data.calls)
        if (data.stays) {
            wait(50)
            compare(flyoutFog.popupCount, 1)
            verify(box.visible)
        } else {
            tryCompare(flyoutFog, "popupCount", 0)
        }
    }

    // A text longer than the box scrolls: the buttons stay on the box and
    // the text's last line can be brought into view. A short one does not.
    function test_message_box_long_text_data() {
        return [
            { tag: "short", lines: 2, scrolls: false },
            { tag: "longer than the box", lines: 60, scrolls: true }
        ]
    }
    function test_message_box_long_text(data) {
        var lines = []
        for (var i = 1; i <= data.lines; ++i)
            lines.push("Line " + i)
        var box = messageComponent.createObject(flyoutFog, { text: lines.join("\n"),
                                                             buttonModel: [{ name: "OK" }] })
        var button = findChild(box, "button0")
        var view = findChild(box, "textView")
        waitForRendering(box)
        var buttonBottom = button.mapToItem(box, 0, button.height).y
        var viewTop = view.mapToItem(box, 0, 0).y
        verify(viewTop >= 0, "the text starts on the box: " + viewTop)
        verify(buttonBottom <= box.height, "the button lies on the box: " + buttonBottom + " of " + box.height)
        compare(view.interactive, data.scrolls)
        compare(findChild(box, "textScrollBar").visible, data.scrolls)
        if (data.scrolls) {
            view.contentY = view.contentHeight - view.height
            var text = findChild(box, "text")
            verify(text.mapToItem(view, 0, text.height).y <= view.height + 1)
        } else {
            compare(view.height, view.contentHeight)
        }
        mouseClick(button)
        tryCompare(flyoutFog, "popupCount", 0)
    }

    function test_message_box_blocks_presses_outside() {
        var box = messageComponent.createObject(flyoutFog, { buttonModel: [{ name: "OK", ActivePath: true }] })
        verify(findChild(box, "button0").skin === Skin.body.activePanelButton)
        flyoutFog.setOcclusionItem(occlusion)
        occlusion.presses = 0
        // Outside the box, even on the occlusion item: nothing reacts and the box stays.
        mouseClick(testCase, 5, 5)
        mouseClick(testCase, 720, 20)
        wait(50)
        compare(occlusion.presses, 0)
        compare(flyoutFog.popupCount, 1)
        verify(box.visible)
        box.hide()
        tryCompare(flyoutFog, "popupCount", 0)
    }
}
