import QtQuick 2.4
import QtTest 1.1
import "qrc:/App/Panels" as Panels

TestCase {
    id: testCase
    name: "BatchEventTestPanel"
    when: windowShown
    visible: true
    width: 800
    height: 480

    Component {
        id: serviceComponent
        StandInService {}
    }
    Component {
        id: panelComponent
        Panels.BatchEventTestPanel {}
    }
    SignalSpy {
        id: messages
        target: Presentation.shell
        signalName: "showMessagePanel"
    }

    // A panel over a fresh stand-in, once its component list is built.
    function makePanel(service) {
        var panel = createTemporaryObject(panelComponent, testCase, { service: service })
        verify(panel)
        tryVerify(function() { return panel.components.length === 2 }, 2000)
        return panel
    }
    function box(panel, component, event) {
        var found = findChild(panel, "event_" + component + "_" + event)
        verify(found, "event_" + component + "_" + event)
        return found
    }
    // As a user's click on the box.
    function toggle(panel, component, event) {
        var b = box(panel, component, event)
        b.checked = !b.checked
        b.clicked()
    }
    function button(panel, name) {
        var found = findChild(panel, name)
        verify(found, name)
        return found
    }

    function init() {
        messages.clear()
    }

    function test_buildsAfterMessage() {
        var service = createTemporaryObject(serviceComponent, testCase)
        var panel = createTemporaryObject(panelComponent, testCase, { service: service })
        compare(messages.count, 1)
        compare(messages.signalArguments[0][0], "Please Wait")
        compare(messages.signalArguments[0][1], "Building component list...")
        compare(panel.components.length, 0)
        tryVerify(function() { return panel.components.length === 2 }, 2000)
        compare(panel.components[0].name, "Board 3")
        compare(panel.components[0].events, [2, 5])
        compare(panel.components[0].selections, [false, false])
        compare(box(panel, 0, 1).text, "Event 5")
    }

    function test_componentOpensToItsEvents() {
        var service = createTemporaryObject(serviceComponent, testCase)
        var panel = makePanel(service)
        var section = findChild(panel, "component_0")
        verify(section)
        compare(section.title, "Board 3")
        var closed = section.height
        section.expand()
        verify(section.contentItem.height > 2 * box(panel, 0, 1).height)
        tryVerify(function() { return section.height >= closed + section.contentItem.height }, 2000)
        mouseClick(box(panel, 0, 1))
        verify(box(panel, 0, 1).checked)
        compare(panel.components[0].selections, [false, true])
        verify(panel.anySelected)
    }

    function test_startNeedsATickAndTheOtherTestIdle() {
        var service = createTemporaryObject(serviceComponent, testCase)
        var panel = makePanel(service)
        var start = button(panel, "startButton")
        verify(!start.enabled)
        mouseClick(start)
        compare(service.activeItem, -1)

        toggle(panel, 1, 0)
        verify(start.enabled)
        service.activeItem = 1
        verify(!start.enabled)
        service.activeItem = -1
        compare(start.text, "Start Test")

        mouseClick(start)
        compare(service.activeItem, 0)
        compare(service.calls, ["execute"])
        compare(service.executed.length, 2)
        compare(service.executed[1].selections, [true])
        compare(service.executed[0].selections, [false, false])
        compare(start.text, "Stop Test")
        mouseClick(start)
        compare(service.activeItem, -1)
    }

    function test_untickingTheLastBoxEndsTheTest() {
        var service = createTemporaryObject(serviceComponent, testCase)
        var panel = makePanel(service)
        toggle(panel, 0, 0)
        toggle(panel, 0, 1)
        mouseClick(button(panel, "startButton"))
        compare(service.activeItem, 0)

        toggle(panel, 0, 0)
        compare(service.activeItem, 0)
        toggle(panel, 0, 1)
        compare(service.calls, ["execute", "adjust 3/2 false", "adjust 3/5 false"])
        compare(service.activeItem, -1)
        verify(!button(panel, "startButton").enabled)
    }

    function test_runningTestShowsStoredFlags() {
        var service = createTemporaryObject(serviceComponent, testCase)
        service.flags = { "5/12": true }
        var panel = makePanel(service)
        compare(panel.components[1].selections, [false])
        service.activeItem = 0
        service.componentListChanged()
        tryVerify(function() { return box(panel, 1, 0).checked }, 2000)
        verify(!button(panel, "selectAllButton").enabled)
        verify(!button(panel, "clearAllButton").enabled)
    }

    function test_selectAndClearAllAskFirst() {
        var service = createTemporaryObject(serviceComponent, testCase)
        var panel = makePanel(service)
        messages.clear()
        mouseClick(button(panel, "selectAllButton"))
        compare(messages.count, 1)
        compare(messages.signalArguments[0][0], "SELECT ALL")
        compare(messages.signalArguments[0][1], "This action will select all events for all components.")
        var buttons = messages.signalArguments[0][2]
        compare(buttons.length, 2)
        compare(buttons[0].name, "Cancel")
        compare(buttons[1].name, "Ok")
        compare(panel.components[0].selections, [false, false])

        // Ok runs the slot the message names.
        panel[buttons[1].handleSlot]()
        compare(panel.components[0].selections, [true, true])
        compare(panel.components[1].selections, [true])
        verify(box(panel, 0, 1).checked)
        verify(button(panel, "startButton").enabled)

        mouseClick(button(panel, "clearAllButton"))
        compare(messages.signalArguments[1][0], "CLEAR ALL")
        panel[messages.signalArguments[1][2][1].handleSlot]()
        compare(panel.components[0].selections, [false, false])
        verify(!button(panel, "startButton").enabled)
    }
}
