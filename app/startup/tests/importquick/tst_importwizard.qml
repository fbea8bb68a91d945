import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import App 1.0

// The custom import wizard over a stand-in import presenter and one-line
// presenter written here.
TestCase {
    id: testCase
    name: "ImportWizard"
    when: windowShown
    visible: true
    width: 1000
    height: 600

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
        z: 10
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }
    QtObject {
        id: importer
        property bool panels: false
        property bool subfeeds: false
        property bool succeed: true
        // Why a refused import wrote nothing, as the presenter reports it.
        property string refused: "\n\nSettings files version do not match."
        property var calls: []
        function customPanelAllowed() { return panels }
        function customSubfeedAllowed() { return subfeeds }
        function importCustomSettings(file, selections) {
            calls = calls.concat([[file, selections]])
            return succeed
        }
        function importResults() { return succeed ? "" : refused }
    }
    QtObject {
        id: oneLine
        property bool input1Enabled: false
        property bool input2Enabled: false
        property var xfmrList: []
    }

    function createWizard() {
        var component = Qt.createComponent("qrc:/App/ImportWizard/ImportSettingsWizard.qml")
        compare(component.status, Component.Ready, component.errorString())
        var wizard = createTemporaryObject(component, testCase, {
            width: 1000, height: 600, presenter: importer, oneLine: oneLine,
            importFile: "/media/sda1/unit.ini", successDelay: 1 })
        tryVerify(function() { return wizard.pageItem !== null })
        return wizard
    }
    function boxes() {
        var list = []
        for (var i = 0; i < flyoutFog.children.length; ++i)
            if (flyoutFog.children[i].buttonModel !== undefined && flyoutFog.children[i].visible)
                list.push(flyoutFog.children[i])
        return list
    }
    function lastBox() {
        tryVerify(function() { return boxes().length > 0 })
        var list = boxes()
        return list[list.length - 1]
    }
    function nextPage(wizard) {
        var before = wizard.pageItem
        mouseClick(findChild(wizard, "nextButton"))
        tryVerify(function() { return wizard.pageItem !== before && wizard.pageItem !== null })
    }

    function init() {
        importer.panels = false
        importer.subfeeds = false
        importer.succeed = true
        importer.refused = "\n\nSettings files version do not match."
        importer.calls = []
        oneLine.input1Enabled = false
        oneLine.input2Enabled = false
        oneLine.xfmrList = []
    }
    function cleanup() {
        var list = boxes()
        for (var i = 0; i < list.length; ++i)
            list[i].destroy()
    }

    function test_pages_data() {
        return [
            { tag: "bare unit", input: false, xfmr: [], panels: false, subfeeds: false,
              train: ["Display", "System", "EPO", "I/O Contacts"] },
            { tag: "input 2", input: true, xfmr: [], panels: false, subfeeds: false,
              train: ["Display", "System", "EPO", "Input", "I/O Contacts"] },
            { tag: "everything", input: true, xfmr: [3], panels: true, subfeeds: true,
              train: ["Display", "System", "EPO", "Input", "Transformer", "Panelboards", "Subfeeds", "I/O Contacts"] },
            { tag: "subfeeds only", input: false, xfmr: [], panels: false, subfeeds: true,
              train: ["Display", "System", "EPO", "Subfeeds", "I/O Contacts"] }
        ]
    }
    function test_pages(data) {
        oneLine.input2Enabled = data.input
        oneLine.xfmrList = data.xfmr
        importer.panels = data.panels
        importer.subfeeds = data.subfeeds
        var wizard = createWizard()
        compare(wizard.title, "Import Wizard")
        compare(wizard.trainModel, data.train)
        verify(!findChild(wizard, "previousButton").enabled)
        for (var i = 1; i < data.train.length; ++i) {
            compare(findChild(wizard, "nextButton").text, "Next")
            nextPage(wizard)
            compare(wizard.selectedTrainIndex, i)
            verify(findChild(wizard, "previousButton").enabled)
        }
        compare(findChild(wizard, "nextButton").text, "Import")
    }

    function test_ticks_are_kept_and_imported() {
        var wizard = createWizard()
        var page = wizard.pageItem
        mouseClick(findChild(page, "group" + ImportSettingsPresenter.DisplayFormats))
        nextPage(wizard)
        mouseClick(findChild(wizard.pageItem, "selectAll"))
        verify(findChild(wizard.pageItem, "group" + ImportSettingsPresenter.SystemFourPole).checked)
        mouseClick(findChild(wizard, "previousButton"))
        tryVerify(function() { return findChild(wizard.pageItem, "group" + ImportSettingsPresenter.DisplayFormats) !== null })
        verify(findChild(wizard.pageItem, "group" + ImportSettingsPresenter.DisplayFormats).checked)
        verify(!findChild(wizard.pageItem, "selectAll").checked)
        nextPage(wizard)
        nextPage(wizard)
        nextPage(wizard)
        mouseClick(findChild(wizard.pageItem, "group" + ImportSettingsPresenter.IOOutput))
        mouseClick(findChild(wizard, "nextButton"))
        var confirm = lastBox()
        compare(confirm.text, "Are you sure you want to import the settings?\n\nDoing so will result in overwriting selected settings for all active settings.")
        mouseClick(findChild(confirm, "button1"))
        tryVerify(function() { return importer.calls.length === 1 })
        compare(importer.calls[0][0], "/media/sda1/unit.ini")
        var ticked = []
        var selections = importer.calls[0][1]
        for (var i = 0; i < selections.length; ++i)
            if (selections[i] === true)
                ticked.push(i)
        var S = ImportSettingsPresenter
        compare(ticked, [S.DisplayFormats, S.SystemName, S.SystemVoltageRating, S.SystemFrequency,
                         S.SystemLatchingEnable, S.SystemAutoZero, S.SystemZeroPhaseSeqGndCurrent, S.SystemCOV,
                         S.SystemMainInputSensing, S.SystemFourPole, S.IOOutput])
        tryVerify(function() { return lastBox().text.indexOf("Successfully") === 0 })
        compare(lastBox().text, "Successfully Imported Settings from: /media/sda1/unit.ini")
        // Done: the import is not offered again, and its result closes the
        // wizard.
        verify(!findChild(wizard, "nextButton").enabled)
        var cancelled = createTemporaryObject(spyComponent, testCase, { target: wizard, signalName: "cancel" })
        mouseClick(findChild(lastBox(), "button0"))
        compare(cancelled.count, 1)
        compare(importer.calls.length, 1)
    }

    // A refused import says that nothing was imported, names each value
    // refused and why, and leaves the wizard open on its last page.
    function test_refusal_names_what_was_refused() {
        importer.succeed = false
        importer.refused = "\n\nNothing was imported. Refused:\nAdmin PIN: Only an administrator may change this PIN."
        var wizard = createWizard()
        var cancelled = createTemporaryObject(spyComponent, testCase, { target: wizard, signalName: "cancel" })
        for (var i = 0; i < 3; ++i)
            nextPage(wizard)
        mouseClick(findChild(wizard, "nextButton"))
        mouseClick(findChild(lastBox(), "button1"))
        tryVerify(function() { return lastBox().text.indexOf("Import Settings Unsuccessful:") === 0 })
        compare(lastBox().text, "Import Settings Unsuccessful:\n\nNothing was imported. Refused:\n"
                                + "Admin PIN: Only an administrator may change this PIN.")
        mouseClick(findChild(lastBox(), "button0"))
        tryVerify(function() { return boxes().length === 0 })
        compare(cancelled.count, 0)
        verify(findChild(wizard, "nextButton").enabled)
    }

    function test_cancel_and_failure() {
        importer.succeed = false
        var wizard = createWizard()
        var cancelled = createTemporaryObject(spyComponent, testCase, { target: wizard, signalName: "cancel" })
        for (var i = 0; i < 3; ++i)
            nextPage(wizard)
        mouseClick(findChild(wizard, "nextButton"))
        // Cancel in the confirmation goes back to the last page.
        mouseClick(findChild(lastBox(), "button0"))
        tryVerify(function() { return boxes().length === 0 })
        wait(20) // the closed box goes on the next turn of the event loop
        compare(importer.calls.length, 0)
        mouseClick(findChild(wizard, "nextButton"))
        mouseClick(findChild(lastBox(), "button1"))
        tryVerify(function() { return lastBox().text.indexOf("Import Settings Unsuccessful:") === 0 })
        compare(lastBox().text, "Import Settings Unsuccessful:\n\nSettings files version do not match.")
        mouseClick(findChild(lastBox(), "button0"))
        tryVerify(function() { return boxes().length === 0 })
        wait(20)
        mouseClick(findChild(wizard, "cancelButton"))
        compare(cancelled.count, 1)
    }

    function test_screenshot() {
        if (screenshotDir === "")
            skip("VCE_SCREENSHOT_DIR is not set")
        oneLine.input1Enabled = true
        var wizard = createWizard()
        mouseClick(findChild(wizard.pageItem, "group" + ImportSettingsPresenter.DisplayProperties))
        wait(300)
        grabImage(wizard).save(screenshotDir + "/import-wizard.png")
    }
}
