import QtQuick 2.4

// The service presenter as the panels see it, with two components (the
// transformer with events 2 and 5, a panel board with event 12) and a log
// of the calls the panels make.
QtObject {
    property int activeItem: -1
    property int eventHoldTime: 10
    property string testTimeRemaining: "---"
    property int numberOfEventsRemaining: 0
    property string activeComponent
    property string activeEvent
    property string testStatus: "Inactive"
    property bool testPaused: false
    property bool prevAllowed: false
    property bool nextAllowed: false
    property var calls: []
    property var flags: ({})   // "board/event" -> stored flag
    property var executed: null

    signal componentListChanged()

    function componentList() {
        return [{ board: 3, slot: 0 }, { board: 5, slot: -1 }]
    }
    function componentName(comp) {
        return "Board " + comp.board
    }
    function eventListForComp(comp) {
        return comp.board === 3 ? [2, 5] : [12]
    }
    function eventName(comp, event) {
        return "Event " + event
    }
    function eventActive(comp, event) {
        return flags[comp.board + "/" + event] === true
    }
    function executeBatchTest(data) {
        executed = data
        calls.push("execute")
    }
    function adjustBatchTest(comp, event, state) {
        calls.push("adjust " + comp.board + "/" + event + " " + state)
    }
    function startSequentialTest() {
        calls.push("start")
    }
    function stopSequentialTest() {
        calls.push("stop")
    }
    function adjustSequentialTest(amount) {
        calls.push("step " + amount)
    }
}
