import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0

// The page-based Wizard2, its steps page, and the state-based Wizard frame.
TestCase {
    id: testCase
    name: "Wizard"
    when: windowShown
    visible: true
    width: 800
    height: 600

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
    }

    Component {
        id: threePages
        Wizard2 {
            width: 700
            height: 500
            trainModel: ["One", "Two", "Three"]
            WizardPage { objectName: "first"; wizardTitle: "First"; trainIndex: 0 }
            WizardPage { objectName: "second"; wizardTitle: "Second"; trainIndex: 1; canPrevious: false }
            WizardPage { objectName: "third"; wizardTitle: "Third"; trainIndex: 2 }
        }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    function button(wizard, name) {
        var found = findChild(wizard, name)
        verify(found !== null, name)
        return found
    }
    function shownPages(wizard) {
        var shown = []
        for (var i = 0; i < wizard.pages.length; ++i)
            if (wizard.pages[i].visible)
                shown.push(wizard.pages[i].objectName)
        return shown
    }

    function test_pages() {
        var wizard = createTemporaryObject(threePages, testCase)
        var next = button(wizard, "nextButton")
        var previous = button(wizard, "previousButton")
        var finished = createTemporaryObject(spyComponent, testCase, { target: wizard, signalName: "finished" })
        compare(shownPages(wizard), ["first"])
        compare(wizard.title, "First")
        compare(wizard.selectedTrainIndex, 0)
        compare(next.text, "Next")
        // Every page sits in the page area.
        compare(wizard.pages[2].parent, findChild(wizard, "pageArea"))

        mouseClick(next)
        compare(shownPages(wizard), ["second"])
        compare(wizard.title, "Second")
        compare(wizard.selectedTrainIndex, 1)
        verify(!previous.visible)

        mouseClick(next)
        compare(shownPages(wizard), ["third"])
        verify(previous.visible)
        compare(next.text, "Finish")
        mouseClick(next)
        compare(finished.count, 1)
        compare(wizard.currentPage, 2)
        compare(shownPages(wizard), ["third"])

        mouseClick(previous)
        compare(shownPages(wizard), ["second"])
    }

    function test_cancel_and_reset() {
        var wizard = createTemporaryObject(threePages, testCase)
        var cancelled = createTemporaryObject(spyComponent, testCase, { target: wizard, signalName: "cancelled" })
        wizard.currentPage = 2
        mouseClick(button(wizard, "cancelButton"))
        compare(cancelled.count, 1)
        // Shown again, it starts over.
        wizard.visible = false
        wizard.visible = true
        compare(wizard.currentPage, 0)
        compare(shownPages(wizard), ["first"])
    }

    function test_next_needs_can_proceed() {
        var wizard = createTemporaryObject(threePages, testCase)
        wizard.pages[0].canProceed = false
        var next = button(wizard, "nextButton")
        verify(!next.enabled)
        mouseClick(next)
        compare(wizard.currentPage, 0)
        wizard.pages[0].canProceed = true
        verify(next.enabled)
    }

    Component {
        id: stepsPage
        Item {
            width: 600
            height: 400
            property alias page: page
            WizardStepsPage {
                id: page
                WizardStep { wizardTitle: "Connect"; title: "Connect" }
                WizardStep { wizardTitle: "Configure"; title: "Configure" }
                WizardStep { wizardTitle: "Verify"; title: "Verify" }
            }
        }
    }

    function test_steps_data() {
        return [
            { tag: "none done", done: [false, false, false], current: [true, false, false], title: "Connect",
              proceed: false },
            { tag: "first done", done: [true, false, false], current: [true, true, false], title: "Configure",
              proceed: false },
            { tag: "two done", done: [true, true, false], current: [false, false, true], title: "Verify",
              proceed: false },
            { tag: "all done", done: [true, true, true], current: [false, false, false], title: "Verify",
              proceed: true },
            { tag: "second alone", done: [false, true, false], current: [false, false, true], title: "Verify",
              proceed: false }
        ]
    }
    // A step is current when its predecessor is completed and it is not; the
    // first while the second is not completed. The title is the last
    // current step's; a completed or current step is enabled.
    function test_steps(data) {
        var holder = createTemporaryObject(stepsPage, testCase)
        var page = holder.page
        compare(page.stepCount, 3)
        for (var i = 0; i < 3; ++i)
            page.stepAt(i).isCompleted = data.done[i]
        for (i = 0; i < 3; ++i) {
            compare(page.stepAt(i).isCurrent, data.current[i], "step " + i + " current")
            compare(page.stepAt(i).enabled, data.current[i] || data.done[i], "step " + i + " enabled")
        }
        compare(page.wizardTitle, data.title)
        compare(page.canProceed, data.proceed)
    }

    Component {
        id: stateWizard
        Wizard {
            width: 600
            height: 400
            states: [State { name: "a" }, State { name: "b" }, State { name: "c" }]
        }
    }

    // next() remembers the state it leaves; back() returns to it.
    function test_state_wizard() {
        var wizard = createTemporaryObject(stateWizard, testCase)
        wizard.nextState = "a"
        wizard.next()
        compare(wizard.state, "a")
        wizard.nextState = "a"
        wizard.next()
        compare(wizard.history, [""])
        wizard.nextState = "c"
        wizard.next()
        compare(wizard.state, "c")
        wizard.back()
        compare(wizard.state, "a")
        wizard.back()
        compare(wizard.state, "")
        wizard.back()
        compare(wizard.state, "")
    }

    // The page file is loaded into the frame, which it gets as its panel.
    function test_state_wizard_page() {
        var wizard = createTemporaryObject(stateWizard, testCase)
        compare(wizard.pageItem, null)
        wizard.currentPage = Qt.resolvedUrl("data/PanelPage.qml")
        verify(wizard.pageItem !== null)
        compare(wizard.pageItem.panel, wizard)
    }
}
