import QtQuick 2.4
import QtTest 1.1
import Pelmora 1.0

// A message without a button belongs to the work it waits for: its owner
// closes it, it goes with its owner, and it never closes a message that
// replaced it.
TestCase {
    id: testCase
    name: "WaitMessage"
    when: windowShown

    readonly property var shellPresenter: Presentation.shell

    SignalSpy {
        id: shown
        target: Presentation.shell
        signalName: "showMessagePanel"
    }
    SignalSpy {
        id: hidden
        target: Presentation.shell
        signalName: "hideMessagePanel"
    }
    Component {
        id: ownerComponent
        Item {
            property alias message: message
            WaitMessage { id: message }
        }
    }

    function init() {
        shown.clear()
        hidden.clear()
    }

    function test_opensWithoutAButton() {
        var owner = createTemporaryObject(ownerComponent, testCase)
        owner.message.open("Please Wait", "Building component list...")
        compare(shown.count, 1)
        compare(shown.signalArguments[0][0], "Please Wait")
        compare(shown.signalArguments[0][2], [])
        verify(owner.message.shown)
        owner.message.close()
        compare(hidden.count, 1)
        verify(!owner.message.shown)
        owner.message.close()
        compare(hidden.count, 1)
    }

    // The screen that opened it goes before its work is done.
    function test_goesWithItsOwner_data() {
        return [
            { tag: "shown", closeFirst: false, hides: 1 },
            { tag: "closed by its owner before", closeFirst: true, hides: 1 }
        ]
    }
    function test_goesWithItsOwner(data) {
        var owner = ownerComponent.createObject(testCase)
        owner.message.open("Please Wait", "Loading Settings...")
        if (data.closeFirst)
            owner.message.close()
        owner.destroy()
        tryVerify(function() { return hidden.count === data.hides })
        wait(50)
        compare(hidden.count, data.hides)
    }

    // Another message took its place: that one is not this one's to close.
    function test_leavesAMessageThatReplacedIt_data() {
        return [
            { tag: "by its owner", destroyOwner: false },
            { tag: "with its owner", destroyOwner: true }
        ]
    }
    function test_leavesAMessageThatReplacedIt(data) {
        var owner = ownerComponent.createObject(testCase)
        owner.message.open("Please Wait", "Please wait...")
        shellPresenter.showMessagePanel("Settings Not Saved", "The disk is full.", [{ name: "OK" }], true)
        verify(!owner.message.shown)
        if (data.destroyOwner) {
            owner.destroy()
            wait(50)
        } else {
            owner.message.close()
            owner.destroy()
        }
        compare(hidden.count, 0)
    }
}
