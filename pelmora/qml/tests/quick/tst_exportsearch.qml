import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The export panel over the shell and over a minimal exporter, and the
// search panel over a search table.
TestCase {
    id: testCase
    name: "ExportSearch"
    when: windowShown
    visible: true
    width: Skin.body.width
    height: Skin.body.height

    readonly property var shellPresenter: Presentation.shell
    // The program's search table, found by name as the context property is.
    property var globalSearchModel: null
    property var exportComponent: Qt.createComponent("qrc:/Pelmora/Panels/ExportFilePanel.qml")
    property var searchComponent: Qt.createComponent("qrc:/Pelmora/Panels/SearchPanel.qml")

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
        z: 99
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }
    TextMetrics { id: nameMetrics }
    // Spies on the shared presenter live as long as the test case.
    SignalSpy { id: waits; target: Presentation.shell; signalName: "showMessagePanel" }
    SignalSpy { id: hides; target: Presentation.shell; signalName: "hideMessagePanel" }
    // An exporter with neither a proposed name nor a file dialog.
    QtObject {
        id: plainExporter
        property var exportFormats: ["CSV", "TXT"]
        property var calls: []
        function exportFile(fileName, destination, format) {
            calls = calls.concat([[fileName, destination, format]])
            return true
        }
    }

    // An export panel over the shell and the name it proposes: the default
    // name of the minute the panel was made in (either side of a minute's
    // turn).
    function createShellExportPanel() {
        var before = shellPresenter.defaultExportFileName()
        var panel = createExportPanel(shellPresenter)
        var after = shellPresenter.defaultExportFileName()
        var proposed = panel.fileName.substring(panel.fileName.length - after.length)
        verify(proposed === before || proposed === after, proposed)
        return { panel: panel, name: proposed }
    }
    function createExportPanel(presenter) {
        compare(exportComponent.status, Component.Ready, exportComponent.errorString())
        return createTemporaryObject(exportComponent, testCase,
                                     { presenter: presenter, width: 600, height: 400 })
    }
    function popups() {
        var list = []
        for (var i = 2; i < flyoutFog.children.length; ++i)
            list.push(flyoutFog.children[i])
        return list
    }

    function init() {
        shellPresenter.setMediaFolders(["sda1", "sdb1", "usb0"])
        shellPresenter.setExportUseFileDialog(false)
        shellPresenter.setExportResult(true)
        shellPresenter.clearExportCalls()
        globalSearchModel = null
        waits.clear()
        hides.clear()
    }
    function cleanup() {
        var list = popups()
        for (var i = 0; i < list.length; ++i)
            list[i].destroy()
        wait(0)
    }
    function cleanupTestCase() {
        shellPresenter.setMediaFolders([])
    }

    function test_destinations_and_defaults() {
        var created = createShellExportPanel()
        var panel = created.panel
        compare(panel.title, "EXPORT FILE")
        var destinations = findChild(panel, "destinationBox").model
        compare(destinations.length, 2)
        verify(/\/sda1$/.test(destinations[0]))
        verify(/\/sdb1$/.test(destinations[1]))
        compare(findChild(panel, "formatBox").model, ["INI"])
        compare(panel.fileName, created.name)
        verify(!panel.editing)
        verify(findChild(panel, "saveButton").enabled)
        // Without removable media there is nowhere to save.
        shellPresenter.setMediaFolders(["usb0"])
        verify(!findChild(panel, "saveButton").enabled)
    }

    // An exporter without a name of its own gets the settings export's
    // proposal: the unit name and the time, never one name for all.
    function test_proposed_name() {
        var before = shellPresenter.defaultExportFileName()
        var panel = createExportPanel(plainExporter)
        verify(panel.fileName === before || panel.fileName === shellPresenter.defaultExportFileName(),
               panel.fileName)
        compare(findChild(panel, "formatBox").model, ["CSV", "TXT"])
        // An empty name cannot be saved.
        findChild(panel, "fileNameField").text = ""
        verify(!findChild(panel, "saveButton").enabled)
    }

    function test_editing_and_reset() {
        var panel = createExportPanel(plainExporter)
        findChild(panel, "fileNameField").text = "report"
        verify(panel.editing)
        findChild(panel, "formatBox").currentIndex = 1
        panel.visible = false
        panel.visible = true
        verify(panel.fileName !== "report")
        compare(panel.fileName.indexOf(shellPresenter.defaultExportFileName().split(" ")[0]), 0)
        compare(panel.formatIndex, 0)
        verify(!panel.editing)
        var cancels = createTemporaryObject(spyComponent, testCase, { target: panel, signalName: "cancelClicked" })
        findChild(panel, "fileNameField").text = "report"
        mouseClick(findChild(panel, "cancelButton"))
        compare(cancels.count, 1)
        verify(!panel.editing)
    }

    function test_save_data() {
        return [
            { tag: "success", result: true, text: "Exporting of data has finished successfully", saved: 1 },
            { tag: "failure", result: false, text: "Exporting of data was unsuccessful", saved: 0 }
        ]
    }
    function test_save(data) {
        shellPresenter.setExportResult(data.result)
        var panel = createExportPanel(shellPresenter)
        var saves = createTemporaryObject(spyComponent, testCase, { target: panel, signalName: "saveClicked" })
        findChild(panel, "destinationBox").currentIndex = 1
        mouseClick(findChild(panel, "saveButton"))
        // The message comes before the export, which waits for the frame.
        compare(waits.count, 1)
        compare(waits.signalArguments[0][0], "Please Wait")
        compare(waits.signalArguments[0][1], "Waiting for the export to complete...")
        compare(waits.signalArguments[0][3], true)
        compare(shellPresenter.exportCalls().length, 0)
        tryCompare(hides, "count", 1)
        var calls = shellPresenter.exportCalls()
        compare(calls.length, 1)
        compare(calls[0][0], panel.fileName)
        compare(calls[0][1], shellPresenter.exportDestinations[1])
        compare(calls[0][2], "INI")
        var boxes = popups()
        compare(boxes.length, 1)
        compare(boxes[0].title, "EXPORT FILE")
        compare(boxes[0].text, data.text)
        verify(!panel.editing)
        mouseClick(findChild(boxes[0], "button0"))
        compare(saves.count, data.saved)
        wait(0)
        compare(popups().length, 0)
    }

    // In file-dialog mode the name carries the folder as a local path and no
    // destination is needed or passed. The folder is the first medium, else
    // the documents or home folder: never the file-system root.
    function test_file_dialog_mode_data() {
        return [
            { tag: "no medium", media: [] },
            { tag: "a medium", media: ["sda1"] }
        ]
    }
    function test_file_dialog_mode(data) {
        shellPresenter.setExportUseFileDialog(true)
        shellPresenter.setMediaFolders(data.media)
        var created = createShellExportPanel()
        var panel = created.panel
        verify(panel.fileDialogMode)
        verify(findChild(panel, "selectFileButton").visible)
        verify(!findChild(panel, "fileNameField").enabled)
        verify(!findChild(panel, "destinationBox").parent.visible)
        compare(findChild(panel, "destinationBox").parent.height, 0)
        var folder = shellPresenter.exportStartFolder
        if (data.media.length > 0)
            compare(folder, shellPresenter.exportDestinations[0])
        verify(folder !== "/")
        if (folder === "") {
            // No home folder to start in: the name alone, nothing to save yet.
            compare(panel.fileName, created.name)
            verify(!findChild(panel, "saveButton").enabled)
            return
        }
        verify(folder.charAt(0) === "/", folder)
        compare(panel.startFolder, folder)
        compare(panel.fileName, folder + "/" + created.name)
        // The field shows the proposed name whole, however long the folder.
        var label = findChild(findChild(panel, "fileNameField"), "label")
        nameMetrics.font = label.font
        nameMetrics.text = created.name
        verify(nameMetrics.width <= label.width, nameMetrics.width + " in " + label.width)
        verify(!label.truncated || label.elide === Text.ElideLeft, label.text)
        verify(findChild(panel, "saveButton").enabled)
        panel.save()
        tryVerify(function() { return shellPresenter.exportCalls().length === 1 })
        compare(shellPresenter.exportCalls()[0], [panel.fileName, "", "INI"])
        // A presenter without the property never uses the dialog.
        var plain = createExportPanel(plainExporter)
        verify(!plain.fileDialogMode)
    }

    // Characters that mean something in a URL stay part of the proposed
    // name; one that a medium's file name cannot hold does not.
    function test_file_dialog_unit_name_data() {
        return [
            { tag: "hash", unitName: "PDU #3", proposed: "PDU #3" },
            { tag: "question mark", unitName: "PDU ?3", proposed: "PDU _3" },
            { tag: "percent", unitName: "PDU %41", proposed: "PDU %41" }
        ]
    }
    function test_file_dialog_unit_name(data) {
        shellPresenter.setExportUseFileDialog(true)
        shellPresenter.setMediaFolders(["sda1"])
        var before = Settings.settingValue(ISettings.UnitName)
        Settings.setSettingValue(ISettings.UnitName, data.unitName)
        var created = createShellExportPanel()
        var panel = created.panel
        var name = created.name
        Settings.setSettingValue(ISettings.UnitName, before)
        compare(name.indexOf(data.proposed + " "), 0)
        compare(panel.fileName, shellPresenter.exportDestinations[0] + "/" + name)
        panel.save()
        tryVerify(function() { return shellPresenter.exportCalls().length === 1 })
        compare(shellPresenter.exportCalls()[0][0], panel.fileName)
        // The dialog starts in the medium's folder, as a URL.
        compare(panel.dialogFolder, "file://" + shellPresenter.exportDestinations[0])
    }

    // The file chosen in the dialog shows as its path, as the import shows
    // its file, and is the file exported.
    function test_file_dialog_choice_shows_a_path() {
        shellPresenter.setExportUseFileDialog(true)
        shellPresenter.setMediaFolders(["sda1"])
        var panel = createShellExportPanel().panel
        var path = shellPresenter.exportDestinations[0] + "/Site #1 50%.ini"
        panel.takeChosenFile(panel.fileUrl(path))
        compare(panel.fileName, path)
        compare(findChild(panel, "fileNameField").text, path)
        panel.save()
        tryVerify(function() { return shellPresenter.exportCalls().length === 1 })
        compare(shellPresenter.exportCalls()[0][0], path)
    }

    // Without a medium the destination says so and nothing can be saved.
    function test_no_medium() {
        shellPresenter.setMediaFolders([])
        var panel = createExportPanel(shellPresenter)
        verify(!findChild(panel, "destinationBox").visible)
        var hint = findChild(panel, "noMediumText")
        verify(hint.visible)
        compare(hint.text, "No removable medium found")
        verify(!findChild(panel, "saveButton").enabled)
        shellPresenter.setMediaFolders(["sdb1"])
        verify(!hint.visible)
        verify(findChild(panel, "destinationBox").visible)
        verify(findChild(panel, "saveButton").enabled)
        // The medium chosen goes: nothing to save to until another is.
        shellPresenter.setMediaFolders(["sdb1", "sdc1"])
        findChild(panel, "destinationBox").currentIndex = 1
        shellPresenter.setMediaFolders(["sdb1"])
        verify(!findChild(panel, "saveButton").enabled)
        findChild(panel, "destinationBox").currentIndex = 0
        verify(findChild(panel, "saveButton").enabled)
    }

    function test_search_without_table() {
        compare(searchComponent.status, Component.Ready, searchComponent.errorString())
        var panel = createTemporaryObject(searchComponent, testCase, { width: 600, height: 400, searchText: "bat" })
        compare(panel.title, "SEARCH RESULT")
        compare(panel.table.count, 0)
        verify(!findChild(panel, "goButton").enabled)
    }

    function test_search_data() {
        return [
            { tag: "two matches", text: "bat", rows: 2, row: 1, screen: IShellPresenter.BatterySettings },
            { tag: "case ignored", text: "NET", rows: 1, row: 0, screen: IShellPresenter.NetworkSettings },
            { tag: "all", text: "", rows: 4, row: 2, screen: IShellPresenter.EventLog }
        ]
    }
    function test_search(data) {
        globalSearchModel = shellPresenter.searchModel()
        shellPresenter.currentTab = IShellPresenter.Settings
        shellPresenter.currentTab = IShellPresenter.Search
        var panel = createTemporaryObject(searchComponent, testCase, { width: 600, height: 400, searchText: "x" })
        var searches = createTemporaryObject(spyComponent, testCase, { target: panel, signalName: "search" })
        panel.searchText = data.text
        compare(panel.results.rowCount(), data.rows)
        tryCompare(panel.table, "count", data.rows)
        compare(panel.table.currentIndex, 0)
        panel.table.currentIndex = data.row
        panel.go()
        compare(searches.count, 1)
        compare(shellPresenter.currentScreen, data.screen)
        verify(shellPresenter.currentTab !== IShellPresenter.Search)
    }
}
