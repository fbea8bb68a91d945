import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0

// The update wizard, the control update panel and the service upgrade
// panel over stand-in presenters.
TestCase {
    id: testCase
    name: "UpdateScreens"
    when: windowShown
    visible: true
    width: 1000
    height: 700

    Component {
        id: presenterComponent
        StandInUpdateWizard {}
    }
    Component {
        id: wizardComponent
        UpdateWizard {
            width: 900
            height: 600
            visible: false
        }
    }
    Component {
        id: controlPanelComponent
        ControlUpgradePanel {
            width: 900
            height: 600
        }
    }
    Component {
        id: servicePanelComponent
        ServiceUpgradePanel {
            width: 700
            height: 400
        }
    }
    Component {
        id: shellComponent
        QtObject {
            property var availableUpgradeVersions: []
            property bool canUpgrade: true
            property int upgrades: 0
            property var chosen: []
            function doUpgrade() { upgrades += 1 }
            function currentSelectedVersionChanged(index) { chosen = chosen.concat([index]) }
        }
    }
    SignalSpy {
        id: messages
        target: Presentation.shell
        signalName: "showMessagePanel"
    }

    function child(parentItem, name) {
        var found = findChild(parentItem, name)
        verify(found, name)
        return found
    }
    // A wizard opened as the control update panel opens it.
    function openWizard(presenter, summaryOnly, releaseVersion) {
        var wizard = createTemporaryObject(wizardComponent, testCase, { presenter: presenter })
        verify(wizard)
        presenter.releaseVersion = releaseVersion
        wizard.summaryProgressOnly = summaryOnly
        wizard.visible = true
        wizard.releasePackage = presenter.getReleasePackageVersion()
        return wizard
    }
    function page(wizard) {
        tryVerify(function() { return wizard.pageItem !== null && wizard.pageItem.panel === wizard })
        return wizard.pageItem
    }
    // Clicks an item of a positioner once the positioner has laid it out.
    function click(item) {
        waitForItemPolished(item.parent)
        mouseClick(item)
    }
    function next(wizard) {
        var button = child(page(wizard), "nextButton")
        verify(button.enabled)
        click(button)
    }

    function test_stepLists_data() {
        return [
            { tag: "custom without package", summaryOnly: false, version: "", state: "BoardSelect",
              steps: ["Board Select", "CPU Select", "File Select", "Summary", "Progress"] },
            { tag: "custom with package", summaryOnly: false, version: "V3", state: "BoardSelect",
              steps: ["Board Select", "CPU Select", "Summary", "Progress"] },
            { tag: "typical", summaryOnly: true, version: "V3", state: "Summary", steps: ["Summary", "Progress"] },
        ]
    }
    function test_stepLists(data) {
        var presenter = createTemporaryObject(presenterComponent, testCase)
        var wizard = openWizard(presenter, data.summaryOnly, data.version)
        compare(wizard.trainModel, data.steps)
        compare(wizard.state, data.state)
        compare(wizard.releasePackage, data.version)
        compare(presenter.calls[presenter.calls.length - 1], "initSelectedList " + data.summaryOnly)
        if (data.summaryOnly) {
            compare(wizard.selectedTrainIndex, 0)
            verify(!child(page(wizard), "previousButton").visible)
        }
    }

    // Board and CPU pages, then the files or straight the summary.
    function test_customWalk_data() {
        return [{ tag: "without package", version: "", afterCpu: "FileSelect" },
                { tag: "with package", version: "V3", afterCpu: "Summary" }]
    }
    function test_customWalk(data) {
        var presenter = createTemporaryObject(presenterComponent, testCase)
        var wizard = openWizard(presenter, false, data.version)
        var boards = page(wizard)
        verify(!child(boards, "nextButton").enabled)
        click(child(boards, "board_5"))
        next(wizard)
        compare(presenter.selected, [false, true, false])
        compare(wizard.state, "CPUSelect")
        click(child(page(wizard), "cpu_1"))
        compare(wizard.coreSelectIndex, 1)
        next(wizard)
        compare(wizard.state, data.afterCpu)
        if (data.afterCpu === "Summary") {
            compare(child(child(page(wizard), "summary_5"), "newVersion").text, "V3")
            compare(child(child(page(wizard), "summary_3"), "newVersion").text, "No Change")
        }
    }

    // Without communicating boards the board page and the summary say so;
    // there is nothing to tick.
    function test_noBoards() {
        var presenter = createTemporaryObject(presenterComponent, testCase, { boards: [] })
        var wizard = openWizard(presenter, false, "V3")
        var boards = page(wizard)
        var message = child(boards, "noBoards")
        verify(message.visible)
        verify(message.text.indexOf("No communicating boards found.") === 0)
        verify(!child(boards, "selectAllBox").visible)
        verify(!child(boards, "nextButton").enabled)

        wizard.state = "Summary"
        verify(child(page(wizard), "noBoards").visible)
    }
    function test_boardsListedNoMessage() {
        var presenter = createTemporaryObject(presenterComponent, testCase)
        var wizard = openWizard(presenter, false, "V3")
        var boards = page(wizard)
        verify(!child(boards, "noBoards").visible)
        verify(child(boards, "selectAllBox").visible)
    }

    // The presenter's session (its selection list and the boards it keeps)
    // runs only while the wizard is shown: neither creating nor closing it
    // starts one.
    function test_sessionWhileShown() {
        var presenter = createTemporaryObject(presenterComponent, testCase)
        var wizard = createTemporaryObject(wizardComponent, testCase, { presenter: presenter })
        var starts = function() {
            return presenter.calls.filter(function(call) { return call.indexOf("initSelectedList") === 0 }).length
        }
        compare(starts(), 0)
        wizard.visible = true
        compare(starts(), 1)
        wizard.cancel()
        verify(!wizard.visible)
        compare(starts(), 1)
        compare(presenter.calls[presenter.calls.length - 1], "updateFinished")
    }

    function test_customVersionLength() {
        var presenter = createTemporaryObject(presenterComponent, testCase)
        var wizard = openWizard(presenter, false, "")
        wizard.state = "FileSelect"
        var files = page(wizard)
        compare(wizard.releasePackage, "CUSTOM-")
        verify(!child(files, "fileBox1").readOnly)
        var edit = child(files, "versionEdit")
        var valid = "abcdefghijklmnopqrstuvwx" // 24
        edit.text = valid
        compare(wizard.releasePackage, "CUSTOM-" + valid)
        verify(child(files, "nextButton").enabled)
        edit.text = valid + "y"
        compare(wizard.releasePackage, "CUSTOM-" + valid)
        verify(!child(files, "nextButton").enabled)
    }

    // Files the presenter finds after the page is shown appear in its
    // boxes, the first of each chosen, and Next waits for them.
    function test_filesFoundLater() {
        var presenter = createTemporaryObject(presenterComponent, testCase, { imageFiles: [[], [], [], []] })
        var wizard = openWizard(presenter, false, "")
        wizard.state = "FileSelect"
        var files = page(wizard)
        child(files, "versionEdit").text = "1"
        verify(child(files, "fileBox1").readOnly)
        verify(!child(files, "nextButton").enabled)

        presenter.imageFiles = [["./V1.bc1", "./V2.bc1"], ["./V1.bc2"], [], []]
        presenter.fileSelectListsChanged()
        var box = child(files, "fileBox1")
        verify(!box.readOnly)
        compare(box.model, ["./V1.bc1", "./V2.bc1"])
        compare(wizard.fileSelectIndexOne, 0)
        compare(wizard.fileSelectIndexTwo, 0)
        verify(child(files, "nextButton").enabled)
    }

    // Logging out stays off while the update runs, and is on again from
    // its end: the result waits for its OK as a notice only.
    // A role that drops after the end takes the wizard with it.
    function test_progressKeepsLogoutOffWhileItRuns_data() {
        return [
            { tag: "failure, OK", failed: true, dropped: false },
            { tag: "success, OK", failed: false, dropped: false },
            { tag: "success, role dropped", failed: false, dropped: true }
        ]
    }
    function test_progressKeepsLogoutOffWhileItRuns(data) {
        var presenter = createTemporaryObject(presenterComponent, testCase)
        Presentation.shell.setUserRole(IShellPresenter.ServiceRole)
        var wizard = openWizard(presenter, true, "V3")
        presenter.setBoardSelected(1, true)
        next(wizard)
        compare(wizard.state, "Progress")
        var progress = page(wizard)
        verify(Presentation.shell.disableLogout)
        verify(wizard.updateRunning())
        compare(presenter.calls[presenter.calls.length - 1], "startUpgrade false 0 0 V3")
        messages.clear()
        if (data.failed)
            presenter.updateFailure()
        else
            presenter.updateSuccessful()
        compare(messages.count, 1)
        if (data.failed)
            verify(messages.signalArguments[0][1].indexOf("Stopped Communication") > 0)
        verify(!Presentation.shell.disableLogout)
        verify(!wizard.updateRunning())
        verify(wizard.visible)
        if (data.dropped)
            Presentation.shell.setUserRole(IShellPresenter.ObserverRole)
        else
            progress.acknowledge() // the message box's "OK"
        Presentation.shell.setUserRole(IShellPresenter.ObserverRole)
        verify(!Presentation.shell.disableLogout)
        verify(!wizard.visible)
        verify(presenter.calls.indexOf("updateFinished") > 0)
        compare(presenter.selected, [false, false, false])
    }

    function test_controlPanel() {
        var presenter = createTemporaryObject(presenterComponent, testCase)
        var wizard = createTemporaryObject(wizardComponent, testCase, { presenter: presenter })
        var panel = createTemporaryObject(controlPanelComponent, testCase, { presenter: presenter, wizard: wizard })
        var nextButton = child(panel, "nextButton")
        // Typical without packages: nothing to install.
        verify(!nextButton.enabled)
        compare(child(panel, "packageBox").title, "No firmware release packages found")
        compare(child(panel, "version_5").text, "PBM 1: V2.5")
        presenter.packages = ["/media/usb/X2.tgz", "/media/usb/V2.tgz"]
        presenter.updateFilesChanged()
        verify(nextButton.enabled)
        // A package that fails validation keeps the wizard closed. It is
        // checked under a wait message, with Next held.
        messages.clear()
        click(nextButton)
        compare(messages.count, 1)
        compare(messages.signalArguments[0][0], "Please Wait")
        verify(!nextButton.enabled)
        tryCompare(messages, "count", 2)
        compare(messages.signalArguments[1][1], "The selected file failed validation.\n\nFile: /media/usb/X2.tgz"
                                                + "\n\nReason: no readable manifest")
        verify(nextButton.enabled)
        verify(!wizard.visible)
        // Custom, the last entry: no package, the full wizard.
        click(child(panel, "type_1"))
        child(panel, "packageBox").currentIndex = 2
        click(nextButton)
        verify(presenter.calls.indexOf("checkUpgradeFile ") > 0)
        tryVerify(function() { return wizard.visible })
        verify(!wizard.summaryProgressOnly)
        compare(wizard.trainModel.length, 5)
        wizard.cancel()
        verify(!wizard.visible)
    }

    // The package picked is the package checked, whatever the update type
    // chosen after it or a medium changed meanwhile; one no longer
    // offered gives way to the first.
    function test_controlPanelKeepsThePick() {
        var presenter = createTemporaryObject(presenterComponent, testCase)
        var wizard = createTemporaryObject(wizardComponent, testCase, { presenter: presenter })
        var panel = createTemporaryObject(controlPanelComponent, testCase, { presenter: presenter, wizard: wizard })
        var box = child(panel, "packageBox")
        presenter.packages = ["/media/usb/V10.tgz", "/media/usb/V9.tgz", "/media/usb/V2.tgz"]
        presenter.updateFilesChanged()
        box.choose(2)
        click(child(panel, "type_1"))
        compare(box.title, "/media/usb/V2.tgz")
        presenter.packages = ["/media/usb/V11.tgz"].concat(presenter.packages)
        presenter.updateFilesChanged()
        compare(box.title, "/media/usb/V2.tgz")
        click(child(panel, "nextButton"))
        compare(presenter.calls.filter(function(call) { return call.indexOf("checkUpgradeFile") === 0 }),
                ["checkUpgradeFile /media/usb/V2.tgz"])
        tryVerify(function() { return wizard.visible })
        compare(wizard.releasePackage, "V2")
        wizard.cancel()
        // "None" is no package of a typical update.
        box.choose(box.count - 1)
        click(child(panel, "type_0"))
        compare(box.currentIndex, 0)
        compare(box.title, "/media/usb/V11.tgz")
    }

    function test_servicePanelModes() {
        var shell = createTemporaryObject(shellComponent, testCase)
        var panel = createTemporaryObject(servicePanelComponent, testCase, { shellPresenter: shell })
        var message = child(panel, "message")
        var upgrade = child(panel, "upgradeButton")
        var cancel = child(panel, "cancelButton")
        compare(message.text, "No software available for upgrade.")
        verify(!upgrade.enabled)
        verify(!cancel.visible)

        shell.availableUpgradeVersions = ["5.1", "5.2"]
        compare(message.text, "A new version of software is available for your system.")
        verify(upgrade.enabled)
        click(upgrade)
        compare(panel.mode, "confirm")
        verify(cancel.visible)
        click(cancel)
        compare(panel.mode, "initial")
        click(upgrade)
        click(upgrade)
        compare(shell.upgrades, 1)

        panel.mode = "initial"
        shell.canUpgrade = false
        click(upgrade)
        compare(panel.mode, "refused")
        verify(!upgrade.visible)
        verify(message.text.indexOf("not in the correct operational state") > 0)
        // Resetting keeps the mode.
        panel.resetPanel()
        compare(panel.mode, "refused")
    }
}
