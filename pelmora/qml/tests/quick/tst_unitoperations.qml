import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0

// The unit operations screen and its dialogs over a stand-in presenter that
// offers the optional members, and over the bare interface of the
// stand-in presentation; the older list panel with its power-off dialog.
TestCase {
    id: testCase
    name: "UnitOperations"
    when: windowShown
    visible: true
    width: 1000
    height: 700

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
    }
    Component {
        id: screenComponent
        UnitOperationsScreen {
            width: 1000
            height: 700
        }
    }
    Component {
        id: presenterComponent
        QtObject {
            property var operationListModel: null
            property int selectedOperation: 0
            property url selectedOperationPanel: ""
            property string resetFaultBodyText: "Call us:\n\n"
            property bool supportsInverterControl: true
            property bool isFault: false
            property var operationStatuses: []
            property var operationSetups: []
            property bool parallelOperation: false
            property bool supportSingleInverterCommand: false
            property bool inverterInhibited: false
            property string inverterInhibitedText: ""
            property bool bypassInhibited: false
            property bool allowOverride: false
            property bool inverterOn: false
            property bool inverterOnSystem: false
            property bool inverterOnCancel: false
            property bool inverterOnSystemCancel: false
            property var calls: []
            function silence() { calls.push("silence") }
            function reset() { calls.push("reset") }
            function allowBypassOverride() { return allowOverride }
        }
    }
    Component {
        id: shellComponent
        QtObject {
            property bool isPowerOn: true
            property int powerOffs: 0
            property int powerOns: 0
            function requestPowerOff() { ++powerOffs; return true }
            function requestPowerOn() { ++powerOns; return true }
        }
    }
    Component {
        id: oldPanelComponent
        UnitOperationsPanel {
            width: 500
            height: 500
        }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    function cleanup() {
        var list = flyoutFog.popups()
        for (var i = 0; i < list.length; ++i)
            list[i].destroy()
        tryCompare(flyoutFog, "popupCount", 0)
    }
    function makeScreen(properties) {
        var presenter = createTemporaryObject(presenterComponent, testCase, properties || {})
        var screen = createTemporaryObject(screenComponent, testCase, { presenter: presenter })
        tryVerify(function() { return screen.primaryPanelItem !== null })
        settle(screen)
        return screen
    }
    // Positioners lay their rows out when polished: wait for every pending
    // polish under the item before pressing anything.
    function settle(item) {
        if (isPolishScheduled(item))
            waitForItemPolished(item)
        for (var i = 0; i < item.children.length; ++i)
            settle(item.children[i])
    }
    function panelOf(screen) {
        return screen.primaryPanelItem
    }
    function dialog(screen) {
        return screen.fullScreenOverlayItem
    }
    function click(item, name) {
        var button = findChild(item, name)
        verify(button, name)
        verify(button.visible && button.enabled, name + " usable")
        settle(item)
        mouseClick(button)
    }
    // The message box's button with this text, once the box is laid out.
    function boxButton(box, text) {
        settle(box)
        for (var i = 0; i < box.buttonModel.length; ++i)
            if (box.buttonModel[i].name === text)
                return findChild(box, "button" + i)
        fail("no button " + text)
    }

    function test_bare_interface_shows_silence_and_a_disabled_reset() {
        var screen = createTemporaryObject(screenComponent, testCase)
        tryVerify(function() { return screen.primaryPanelItem !== null })
        settle(screen)
        var panel = panelOf(screen)
        verify(findChild(panel.subHeader, "silenceButton").visible)
        verify(!findChild(panel, "inverterOnRow").visible)
        verify(!findChild(panel, "inverterOffRow").visible)
        verify(findChild(panel, "resetFaultRow").visible)
        verify(!findChild(panel, "resetFaultButton").enabled)
        verify(!findChild(panel, "statusSeparator").visible)
        verify(!findChild(panel, "setupSeparator").visible)
        verify(findChild(panel, "statusRow0") === null)
        verify(findChild(panel, "setupRow0") === null)
    }

    function test_rows_of_the_optional_members() {
        var screen = makeScreen({ isFault: true, operationStatuses: [["Mode", "Online"], ["Load", "40 %"]],
                                  operationSetups: [{ name: "Eco", options: ["Off", "On"], currentIndex: 0 }] })
        var panel = panelOf(screen)
        verify(findChild(panel, "inverterOnRow").visible)
        verify(findChild(panel, "inverterOffRow").visible)
        var reset = findChild(panel, "resetFaultButton")
        verify(reset.enabled)
        verify(Qt.colorEqual(reset.color, "yellow"))
        verify(Qt.colorEqual(findChild(reset, "label").color, "black"))
        compare(findChild(findChild(panel, "statusRow1"), "statusValue").text, "40 %")
        verify(findChild(panel, "setupRow0").visible)
        mouseClick(findChild(panel.subHeader, "silenceButton"))
        compare(screen.presenter.calls, ["silence"])
    }

    function test_inverter_on_waits_for_the_inverter() {
        var screen = makeScreen()
        click(panelOf(screen), "inverterOnButton")
        verify(dialog(screen))
        compare(dialog(screen).title, "inverter on")
        compare(findChild(dialog(screen), "text").text, "Are you sure you want to turn Inverter On?")
        click(dialog(screen), "onButton")
        verify(screen.presenter.inverterOn)
        // The start-up wait offers OK only: inverterOnCancel is false.
        tryVerify(function() { return dialog(screen) && dialog(screen).messageText !== undefined })
        compare(dialog(screen).buttonModel.length, 1)
        compare(dialog(screen).buttonModel[0].name, "OK")
        // Whatever it shows, the inverter's answer closes it.
        screen.presenter.inverterOnChanged()
        compare(dialog(screen), null)
    }

    function test_inverter_on_when_already_on_only_closes() {
        var screen = makeScreen({ inverterOn: true })
        click(panelOf(screen), "inverterOnButton")
        click(dialog(screen), "onButton")
        compare(dialog(screen), null)
        verify(!screen.waiting)
    }

    function test_startup_wait_cancel_takes_the_command_back() {
        var screen = makeScreen({ inverterOnCancel: true })
        click(panelOf(screen), "inverterOnButton")
        click(dialog(screen), "onButton")
        compare(dialog(screen).buttonModel[0].name, "Cancel")
        mouseClick(findChild(dialog(screen), "button0"))
        verify(!screen.presenter.inverterOn)
        compare(dialog(screen), null)
    }

    function test_inhibited_inverter_is_refused_with_its_reason() {
        var screen = makeScreen({ inverterInhibited: true, inverterInhibitedText: "Bypass not available" })
        click(panelOf(screen), "inverterOnButton")
        var box = screen.messageBox
        verify(box)
        compare(box.title, "INVERTER ON")
        compare(box.text, "The inverter is inhibited from starting.\nBypass not available")
        compare(dialog(screen), null)
        verify(!screen.presenter.inverterOn)
    }

    function test_bypass_inhibit_override_leads_to_the_off_question() {
        var screen = makeScreen({ bypassInhibited: true, allowOverride: true, inverterOn: true })
        click(panelOf(screen), "inverterOffButton")
        var box = screen.messageBox
        compare(box.title, "INVERTER OFF")
        compare(box.text, "The inverter is inhibited from stopping.\nCurrent system load will cause a bypass overload."
                + "\n\nDo you wish to override the inhibit and stop the inverter?")
        compare(box.buttonModel.map(function(b) { return b.name }), ["Yes", "Cancel"])
        mouseClick(boxButton(box, "Yes"))
        verify(dialog(screen))
        compare(dialog(screen).title, "inverter off")
        verify(screen.presenter.inverterOn)
        click(dialog(screen), "offButton")
        verify(!screen.presenter.inverterOn)
        compare(dialog(screen), null)
    }

    function test_bypass_inhibit_without_override_only_cancels() {
        var screen = makeScreen({ bypassInhibited: true, inverterOn: true })
        click(panelOf(screen), "inverterOffButton")
        compare(screen.messageBox.buttonModel.map(function(b) { return b.name }), ["Cancel"])
        mouseClick(boxButton(screen.messageBox, "Cancel"))
        verify(screen.presenter.inverterOn)
        compare(dialog(screen), null)
    }

    function test_parallel_system_command_and_its_cancel() {
        var screen = makeScreen({ parallelOperation: true, supportSingleInverterCommand: true,
                                  inverterOnSystemCancel: true })
        click(panelOf(screen), "inverterOnButton")
        var question = dialog(screen)
        compare(question.title, "inverter on")
        compare(findChild(question, "text").text,
                "This system is operating in a multi-module system.\n\nDo you wish to control this inverter or the entire system?")
        verify(findChild(question, "singleButton"))
        click(question, "systemButton")
        verify(screen.presenter.inverterOnSystem)
        verify(!screen.presenter.inverterOn)
        verify(screen.lastCommandSystem)
        // The system command's own cancel flag decides the button.
        compare(dialog(screen).buttonModel[0].name, "Cancel")
        mouseClick(findChild(dialog(screen), "button0"))
        verify(!screen.presenter.inverterOnSystem)
        compare(dialog(screen), null)
    }

    function test_parallel_off_without_single() {
        var screen = makeScreen({ parallelOperation: true, inverterOn: true, inverterOnSystem: true })
        click(panelOf(screen), "inverterOffButton")
        var question = dialog(screen)
        compare(question.title, "inverter off")
        compare(findChild(question, "text").text,
                "This system is operating in a multi-module system.\n\nDo you wish to control the entire system?")
        compare(findChild(question, "singleButton"), null)
        compare(findChild(question, "notice").visible, false)
        click(question, "systemButton")
        verify(!screen.presenter.inverterOnSystem)
        compare(dialog(screen), null)
    }

    function test_setup_saves_through_slot_or_callback_object() {
        var saved = []
        var target = { store: function(value) { saved.push(["store", value, typeof value]) } }
        var screen = makeScreen({ operationSetups: [
            { name: "Eco Mode", options: ["Off", "On", "Auto"], currentIndex: 1, tip: ["No eco", "Eco", "Auto eco"],
              handleSlot: function(index) { saved.push(["slot", index]) } },
            { name: "Fans", options: ["Low", "High"], currentIndex: 0, callbackObject: target, saveValue: "store" }
        ] })
        var panel = panelOf(screen)
        mouseClick(findChild(findChild(panel, "setupRow0"), "setupButton"))
        var setup = dialog(screen)
        compare(setup.title, "Eco Mode")
        compare(findChild(setup, "tip0").text, "Eco")
        verify(!findChild(setup, "saveButton").enabled)
        findChild(setup, "optionCombo").currentIndex = 2
        compare(findChild(setup, "tip0").text, "Auto eco")
        click(setup, "saveButton")
        compare(saved, [["slot", 2]])
        compare(dialog(screen), null)

        mouseClick(findChild(findChild(panel, "setupRow1"), "setupButton"))
        setup = dialog(screen)
        findChild(setup, "optionCombo").currentIndex = 1
        click(setup, "saveButton")
        compare(saved[1], ["store", 1, "number"])
    }

    function test_reset_fault_names_the_local_service() {
        Presentation.settings.presetSetting(ISettings.ServiceLocalName, "Field Service Ltd")
        Presentation.settings.presetSetting(ISettings.ServiceLocalContactInformation, "+1 555 0100")
        var screen = makeScreen({ isFault: true })
        click(panelOf(screen), "resetFaultButton")
        var question = dialog(screen)
        compare(question.title, "reset fault")
        compare(findChild(question, "notice").text, "Call us:\n\nField Service Ltd\n+1 555 0100")
        // The alarm and status screens close it on accepted or rejected.
        var rejected = createTemporaryObject(spyComponent, testCase, { target: question, signalName: "rejected" })
        click(question, "cancelButton")
        compare(rejected.count, 1)
        compare(screen.presenter.calls, [])
        click(panelOf(screen), "resetFaultButton")
        question = dialog(screen)
        var accepted = createTemporaryObject(spyComponent, testCase, { target: question, signalName: "accepted" })
        click(question, "resetButton")
        compare(accepted.count, 1)
        compare(screen.presenter.calls, ["reset"])
        compare(dialog(screen), null)
    }

    function test_one_line_position_is_filled() {
        var screen = makeScreen()
        verify(screen.secondPanelItem)
        tryVerify(function() { return screen.secondPanelItem.panel !== null })
        var panel = screen.secondPanelItem.panel
        // The one-line panel in view-only mode, or the stand-in while the
        // module has none.
        if (panel.viewOnly !== undefined)
            verify(panel.viewOnly)
        else
            compare(findChild(panel, "placeholderText").text, "One Line is not available.")
    }

    function test_power_off_only_on_power_off() {
        var shell = createTemporaryObject(shellComponent, testCase)
        var panel = createTemporaryObject(oldPanelComponent, testCase, { shell: shell })
        settle(panel)
        var off = findChild(panel.subHeader, "turnOffButton")
        verify(off.visible)
        verify(!findChild(panel.subHeader, "turnOnButton").visible)
        var dialog = panel.shutdownDialog
        var timer = findChild(dialog, "countdownTimer")
        timer.interval = 5
        // Armed, then triggered: the countdown asks.
        mouseClick(off)
        mouseClick(off)
        verify(dialog.visible)
        compare(findChild(dialog, "text").text, "Powering off unit in 00:30")
        // Left unanswered, the count cancels.
        tryVerify(function() { return !dialog.visible }, 3000)
        compare(shell.powerOffs, 0)
        compare(dialog.countdown, 30)
        timer.interval = 1000
        dialog.visible = true
        mouseClick(findChild(dialog, "powerOffButton"))
        compare(shell.powerOffs, 1)

        shell.isPowerOn = false
        verify(!off.visible)
        mouseClick(findChild(panel.subHeader, "turnOnButton"))
        compare(shell.powerOns, 1)
    }
}
