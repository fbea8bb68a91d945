import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The small shared items: protected button, font fitting, badge, modal
// layers, search field, content flyout and the module's controls.
TestCase {
    id: testCase
    name: "Utility"
    when: windowShown
    visible: true
    width: 800
    height: 600

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }
    function spy(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
    }

    Component {
        id: protectedComponent
        ProtectedButton {
            width: 160
            height: 44
            unarmedText: "Clear"
            armedText: "Confirm"
        }
    }

    function test_protected_button_two_clicks() {
        var button = createTemporaryObject(protectedComponent, testCase)
        var triggered = spy(button, "triggered")
        mouseClick(button)
        verify(button.armed)
        compare(button.state, "Armed")
        compare(button.button.text, "Confirm")
        compare(button.button.backgroundColor, Skin.body.protectedButton.background)
        compare(triggered.count, 0)
        mouseClick(button)
        compare(triggered.count, 1)
        verify(!button.armed)
        compare(button.button.text, "Clear")
    }

    // Left alone after one click, it disarms by itself without triggering.
    function test_protected_button_disarms() {
        var button = createTemporaryObject(protectedComponent, testCase)
        var triggered = spy(button, "triggered")
        mouseClick(button)
        verify(button.armed)
        wait(Skin.body.protectedButton.interval / 2)
        verify(button.armed)
        tryCompare(button, "armed", false, Skin.body.protectedButton.interval)
        compare(triggered.count, 0)
        // The next click arms it again rather than triggering.
        mouseClick(button)
        verify(button.armed)
        compare(triggered.count, 0)
    }

    FontCalculator {
        id: calculator
    }
    TextMetrics {
        id: metrics
        font.family: Skin.body.text.fontName
        font.pixelSize: 20
        text: "Battery Time Remaining"
    }

    function test_font_calculator_data() {
        return [
            { tag: "half the width", fraction: 0.5, minimum: 10, expected: 10 },
            { tag: "three quarters", fraction: 0.75, minimum: 10, expected: 15 },
            { tag: "never below the minimum", fraction: 0.25, minimum: 10, expected: 10 },
            { tag: "fits", fraction: 1.5, minimum: 10, expected: 20 }
        ]
    }
    // The text is measured at the preferred size; a narrower width scales it.
    function test_font_calculator(data) {
        var width = metrics.advanceWidth * data.fraction
        compare(calculator.getPixelSizeToFit(metrics.text, 20, data.minimum, false, width), data.expected)
    }

    Component {
        id: counterComponent
        EventCounter { height: 20 }
    }
    function test_event_counter() {
        var counter = createTemporaryObject(counterComponent, testCase, { eventCount: 3 })
        var narrow = counter.width
        verify(narrow >= counter.height)
        counter.eventCount = 123456
        verify(counter.width > narrow)
        compare(counter.children[0].font.pixelSize,
                20 - Skin.drawer.idleScreen.floatingRect.alarmCountIndicator.borderWidth - 2)
    }

    Component {
        id: modalComponent
        Item {
            width: 300
            height: 200
            property alias background: background
            property alias blocker: blocker
            property int below: 0
            MouseArea { anchors.fill: parent; onClicked: ++parent.below }
            ModalDialogBackground { id: background }
            ModalMouseArea { id: blocker; anchors.fill: parent; visible: false }
        }
    }
    function test_modal_layers() {
        var host = createTemporaryObject(modalComponent, testCase)
        verify(!host.background.visible)
        host.background.visible = true
        mouseClick(host)
        verify(!host.background.visible)
        compare(host.below, 0)
        host.blocker.visible = true
        var clicks = spy(host.blocker, "clicked")
        mouseClick(host)
        mouseDoubleClickSequence(host)
        compare(clicks.count, 2)
        compare(host.below, 0)
    }

    Component {
        id: searchComponent
        SearchField {}
    }
    function test_search_field() {
        var field = createTemporaryObject(searchComponent, testCase)
        compare(field.width, 100)
        field.searchText = "feeder"
        mouseClick(findChild(field, "clearButton"))
        compare(field.searchText, "")
    }

    Component {
        id: flyoutComponent
        ChangeContentFlyout {
            model: [{ name: "One Line", img: "unit-oneline.png", source: 1 },
                    { name: "Event Log", img: "event-log.png", source: 6 }]
        }
    }
    Component {
        id: anchorComponent
        Rectangle { x: 600; y: 100; width: 40; height: 40 }
    }
    function test_change_content_flyout() {
        var anchor = createTemporaryObject(anchorComponent, testCase)
        var flyout = createTemporaryObject(flyoutComponent, testCase)
        var changes = spy(flyout, "changeItem")
        var undos = spy(flyout, "undoRequested")
        flyout.changeContent(anchor, 2, 0, 20)
        verify(flyout.visible)
        compare(flyout.index, 2)
        verify(!flyout.headerButtonVisible)
        var choice = findChild(flyout, "choice1")
        verify(choice !== null)
        mouseClick(choice)
        compare(changes.count, 1)
        compare(changes.signalArguments[0][0], 2)
        compare(changes.signalArguments[0][1], 6)
        verify(!flyout.visible)

        flyout.undoMap = { 2: [0] }
        flyout.changeContent(anchor, 2, 0, 20)
        verify(flyout.headerButtonVisible)
        flyout.headerButtonClicked()
        compare(undos.count, 1)
        compare(undos.signalArguments[0][0], 2)
        verify(!flyout.visible)
    }

    Component {
        id: checkComponent
        CheckBox { text: "Remember" }
    }
    function test_check_box_read_only() {
        var box = createTemporaryObject(checkComponent, testCase)
        mouseClick(box)
        verify(box.checked)
        box.readOnly = true
        mouseClick(box)
        verify(box.checked)
        box.checked = false
        verify(!box.checked)
    }

    Component {
        id: statusComponent
        Status {}
    }
    function test_status_data() {
        return [
            { tag: "normal", value: 0, state: "normal", icon: "StatusNormal.png" },
            { tag: "warning", value: 1, state: "warning", icon: "StatusWarning.png" },
            { tag: "critical", value: 2, state: "critical", icon: "StatusCritical.png" },
            { tag: "unknown", value: 3, state: "unknown", icon: "StatusUnknown.png" },
            { tag: "out of range", value: 7, state: "unknown", icon: "StatusUnknown.png" }
        ]
    }
    function test_status(data) {
        var status = createTemporaryObject(statusComponent, testCase, { statusState: data.value })
        compare(status.state, data.state)
        compare(String(status.source), Skin.imagePath(data.icon))
        status.skin = undefined
        compare(String(status.source), "")
    }

    Component {
        id: legendComponent
        // As the one-line panel holds it: narrower than the skin's legend.
        Item {
            width: 490
            height: 200
            property alias legend: legend
            Legend { id: legend; anchors.bottom: parent.bottom; anchors.horizontalCenter: parent.horizontalCenter }
        }
    }
    // Title, arrow and both groups inside the panel; the arrow toggles too.
    function test_legend_fitsItsPanel() {
        var host = createTemporaryObject(legendComponent, testCase)
        var legend = host.legend
        compare(legend.width, host.width)
        compare(legend.mapToItem(host, 0, 0).x, 0)
        var contents = findChild(legend, "contents")
        verify(contents.contentWidth <= contents.width, contents.contentWidth + " > " + contents.width)
        var arrow = findChild(legend, "arrow")
        var arrowX = arrow.mapToItem(host, 0, 0).x
        verify(arrowX > 0 && arrowX + arrow.width <= host.width, arrowX)
        mouseClick(arrow)
        compare(legend.state, "Expanded")
        tryCompare(findChild(legend, "background"), "y", Skin.drawer.oneLineItem.legend.offset)
        mouseClick(arrow)
        compare(legend.state, "Collapsed")
    }
    function test_legend_toggles() {
        var host = createTemporaryObject(legendComponent, testCase)
        var legend = host.legend
        var background = findChild(legend, "background")
        compare(legend.state, "Collapsed")
        var collapsedY = background.mapToItem(host, 0, 0).y
        compare(collapsedY, host.height - legend.barHeight)
        mouseClick(findChild(legend, "toggleArea"))
        compare(legend.state, "Expanded")
        tryCompare(background, "y", Skin.drawer.oneLineItem.legend.offset)
        compare(background.mapToItem(host, 0, 0).y,
                host.height - Skin.drawer.oneLineItem.legend.height + Skin.drawer.oneLineItem.legend.offset)
        mouseClick(findChild(legend, "toggleArea"))
        compare(legend.state, "Collapsed")
    }
}
