import QtQuick 2.4
import QtTest 1.1
import "qrc:/App/Panels" as Panels

TestCase {
    id: testCase
    name: "SequentialEventTestPanel"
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
        Panels.SequentialEventTestPanel {}
    }

    function makePanel(service) {
        var panel = createTemporaryObject(panelComponent, testCase, { service: service })
        verify(panel)
        return panel
    }
    function child(panel, name) {
        var found = findChild(panel, name)
        verify(found, name)
        return found
    }

    function test_startAndStop() {
        var service = createTemporaryObject(serviceComponent, testCase)
        var panel = makePanel(service)
        var start = child(panel, "startButton")
        var pause = child(panel, "pauseButton")
        compare(start.text, "Start Test")
        verify(!pause.enabled)

        service.activeItem = 0
        verify(!start.enabled)
        service.activeItem = -1
        mouseClick(start)
        compare(service.activeItem, 1)
        compare(service.calls, ["start"])
        compare(start.text, "Stop Test")
        verify(pause.enabled)
        compare(pause.text, "Pause Test")

        mouseClick(pause)
        verify(service.testPaused)
        compare(pause.text, "Resume Test")
        mouseClick(pause)
        verify(!service.testPaused)

        mouseClick(start)
        compare(service.activeItem, -1)
        compare(service.calls, ["start", "stop"])
    }

    function test_holdTimeSlider() {
        var service = createTemporaryObject(serviceComponent, testCase)
        var panel = makePanel(service)
        var slider = child(panel, "holdTimeSlider")
        compare(slider.value, 10)
        compare(slider.minimum, 1)
        compare(slider.maximum, 60)
        service.eventHoldTime = 30
        compare(slider.value, 30)
        slider.value = 12
        compare(service.eventHoldTime, 12)
        verify(slider.enabled)
        service.activeItem = 1
        verify(!slider.enabled)
    }

    // The value above the handle whether touched or not, the ends in seconds.
    function test_holdTimeReadsInSeconds() {
        var service = createTemporaryObject(serviceComponent, testCase)
        var panel = makePanel(service)
        var slider = child(panel, "holdTimeSlider")
        var tip = child(slider, "toolTip")
        tryCompare(tip, "opacity", 1)
        verify(tip.mapToItem(panel, 0, 0).y >= 0)
        compare(child(slider, "minLabel").text, "1 sec")
        compare(child(slider, "maxLabel").text, "60 sec")
    }

    Component {
        id: narrowHost
        Item {
            property var service: null
            property alias panel: narrowPanel
            width: 480
            height: 420
            Panels.SequentialEventTestPanel { id: narrowPanel; service: parent.service }
        }
    }
    // As wide as the service screen's right panel at the least: the four
    // buttons in one row, none over another or past the edge.
    function test_buttonsInOneRow() {
        var service = createTemporaryObject(serviceComponent, testCase)
        var host = createTemporaryObject(narrowHost, testCase, { service: service })
        var panel = host.panel
        waitForItemPolished(child(panel, "startButton").parent)
        var names = ["previousButton", "nextButton", "pauseButton", "startButton"]
        var right = 0
        var y = -1
        for (var i = 0; i < names.length; ++i) {
            var button = child(panel, names[i])
            var p = button.mapToItem(panel, 0, 0)
            if (i === 0)
                y = p.y
            compare(p.y, y, names[i])
            verify(p.x >= right, names[i] + " overlaps the button before it")
            right = p.x + button.width
            var label = child(button, "label")
            verify(label.implicitWidth <= button.width, names[i] + "'s text is wider than it")
        }
        verify(right <= panel.width, right + " > " + panel.width)
    }

    function test_previousAndNextFollowThePresenter_data() {
        return [
            { tag: "neither", active: 1, prev: false, next: false },
            { tag: "previous only", active: 1, prev: true, next: false },
            { tag: "next only", active: 1, prev: false, next: true },
            { tag: "both, test not running", active: -1, prev: true, next: true },
        ]
    }
    function test_previousAndNextFollowThePresenter(data) {
        var service = createTemporaryObject(serviceComponent, testCase)
        var panel = makePanel(service)
        service.activeItem = data.active
        service.prevAllowed = data.prev
        service.nextAllowed = data.next
        var running = data.active === 1
        compare(child(panel, "previousButton").enabled, running && data.prev)
        compare(child(panel, "nextButton").enabled, running && data.next)
        mouseClick(child(panel, "previousButton"))
        mouseClick(child(panel, "nextButton"))
        var expected = []
        if (running && data.prev)
            expected.push("step -1")
        if (running && data.next)
            expected.push("step 1")
        compare(service.calls, expected)
    }

    function test_progressTexts() {
        var service = createTemporaryObject(serviceComponent, testCase)
        var panel = makePanel(service)
        service.numberOfEventsRemaining = 7
        service.activeComponent = "XFM 1"
        service.activeEvent = "Phase Overcurrent Fault"
        service.testStatus = "Active"
        service.testTimeRemaining = "01 minutes, 10 seconds"
        compare(child(panel, "numberOfEventsRemaining").text, "Number of Events Remaining: 7")
        compare(child(panel, "activeComponent").text, "Component: XFM 1")
        compare(child(panel, "activeEvent").text, "Event: Phase Overcurrent Fault")
        compare(child(panel, "testStatus").text, "Status: Active")
        compare(child(panel, "timeRemaining").text, "01 minutes, 10 seconds")
    }
}
