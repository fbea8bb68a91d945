import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The import panel over a presenter that answers as each test sets, with
// its files below a scratch media folder.
TestCase {
    id: testCase
    name: "ImportSettings"
    when: windowShown
    visible: true
    width: 1000
    height: 600

    readonly property var importer: Presentation.importSettings

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
        z: 10
    }
    Component {
        id: panelComponent
        ImportSettingsPanel { width: 1000; height: 600 }
    }
    Component {
        id: screenComponent
        Rectangle {
            width: 1000
            height: 600
            color: Skin.body.color
            ImportSettingsScreen { anchors.fill: parent }
        }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    // The message boxes on the fog, newest last.
    function boxes() {
        var list = []
        for (var i = 0; i < flyoutFog.children.length; ++i) {
            var child = flyoutFog.children[i]
            if (child.buttonModel !== undefined && child.visible)
                list.push(child)
        }
        return list
    }
    function lastBox() {
        tryVerify(function() { return boxes().length > 0 })
        var list = boxes()
        return list[list.length - 1]
    }
    function closeBoxes() {
        var list = boxes()
        for (var i = 0; i < list.length; ++i)
            list[i].destroy()
    }
    function press(box, index) {
        mouseClick(findChild(box, "button" + index))
    }
    // A panel with the second listed file chosen.
    function panelWithFile() {
        var panel = createTemporaryObject(panelComponent, testCase)
        compare(panel.files.length, 2)
        findChild(panel, "fileBox").currentIndex = 1
        return panel
    }

    function initTestCase() {
        verify(importer.addMediaFile("sda1/settings/unit.ini"))
        verify(importer.addMediaFile("mmcblk0/internal.ini"))
    }
    function init() {
        importer.setUseFileDialog(false)
        importer.setOutcome(false, "")
        importer.setSubPanel("")
        importer.clearImports()
    }
    function cleanup() {
        closeBoxes()
    }

    function test_layout() {
        var panel = createTemporaryObject(panelComponent, testCase)
        compare(panel.title, "IMPORT SETTINGS")
        compare(findChild(panel, "stepsText").text,
                "1. Insert USB stick with settings files.\n2. Select mode of import.\n3. Select the import file to use.")
        compare(findChild(panel, "mode0").text, "Full")
        compare(findChild(panel, "mode2").text, "Custom")
        verify(findChild(panel, "mode0").checked)
        compare(panel.files, ["None", mediaRoot + "/sda1/settings/unit.ini"])
        importer.setUseFileDialog(true)
        compare(findChild(panel, "stepsText").text, "1. Select mode of import.\n2. Select the import file to use.")
        panel.resetPanel()
        compare(panel.files, [])
        compare(findChild(panel, "fileLabel").text, "No file selected")
    }

    function test_no_file_no_import() {
        var panel = createTemporaryObject(panelComponent, testCase)
        verify(!panel.importButton.enabled)
        findChild(panel, "fileBox").currentIndex = 1
        verify(panel.importButton.enabled)
        findChild(panel, "fileBox").currentIndex = 0
        verify(!panel.importButton.enabled)
        compare(panel.importFile, "")
    }

    function test_failure_keeps_the_choice() {
        importer.setOutcome(false, "\n\nImported configuration file is invalid")
        var panel = panelWithFile()
        mouseClick(findChild(panel, "mode1"))
        compare(panel.mode, 1)
        mouseClick(panel.importButton)
        var confirm = lastBox()
        compare(confirm.text, "Are you sure you want to import the settings?\n\nDoing so will result in overwriting selected settings for all active settings.")
        press(confirm, 1)
        tryVerify(function() { return importer.imports().length === 1 })
        compare(importer.imports(), ["1:" + mediaRoot + "/sda1/settings/unit.ini"])
        compare(lastBox().text, "Import Settings Unsuccessful:\n\nImported configuration file is invalid")
        compare(panel.mode, 1)
        verify(findChild(panel, "mode1").checked)
        compare(panel.importFile, mediaRoot + "/sda1/settings/unit.ini")
        verify(panel.importButton.enabled)
    }

    function test_cancel_imports_nothing() {
        var panel = panelWithFile()
        mouseClick(panel.importButton)
        press(lastBox(), 0)
        wait(20)
        compare(importer.imports(), [])
    }

    // The file dialog opens on the first removable medium, as the export's
    // does; a file the presenter refuses (the unit's own settings) is not
    // taken, and the panel says why. The file the dialog gives as a URL is
    // shown, imported and named by its local path.
    function test_file_dialog_on_the_medium() {
        Presentation.shell.setMediaFolders(["sda1"])
        importer.setUseFileDialog(true)
        var panel = createTemporaryObject(panelComponent, testCase)
        panel.resetPanel()
        compare(panel.startFolder, Presentation.shell.exportDestinations[0])
        mouseClick(findChild(panel, "selectFileButton"))
        var loader = findChild(panel, "fileDialogLoader")
        tryVerify(function() { return loader.item !== null })
        compare(String(loader.item.folder), "file://" + Presentation.shell.exportDestinations[0])
        loader.item.close()

        panel.takeChosenFile("file:///home/unit/qv6-ui.ini")
        compare(panel.importFile, "")
        compare(lastBox().text, "This unit's own settings file cannot be imported:\n/home/unit/qv6-ui.ini")
        press(lastBox(), 0)
        tryVerify(function() { return boxes().length === 0 })
        wait(20) // the closed box goes on the next turn of the event loop
        verify(!panel.importButton.enabled)
        var path = mediaRoot + "/sda1/settings/unit #1.ini"
        panel.takeChosenFile(panel.fileUrl(path))
        compare(panel.importFile, path)
        compare(findChild(panel, "fileLabel").text, path)
        verify(panel.importButton.enabled)
        importer.setOutcome(true, "")
        mouseClick(panel.importButton)
        press(lastBox(), 1)
        tryVerify(function() { var b = boxes(); return b.length > 0 && b[b.length - 1].text.indexOf("Successfully") === 0 })
        compare(lastBox().text, "Successfully Imported Settings from: " + path)
        compare(importer.imports(), ["0:" + path])
        Presentation.shell.setMediaFolders([])
    }

    // A refused import says that nothing was imported, and names each
    // value refused and why.
    function test_refusal_names_what_was_refused() {
        var refused = "\n\nNothing was imported. Refused:\nAdmin PIN: Only an administrator may change this PIN."
        importer.setOutcome(false, refused)
        var panel = panelWithFile()
        mouseClick(panel.importButton)
        press(lastBox(), 1)
        tryVerify(function() { var b = boxes(); return b.length > 0 && b[b.length - 1].text.indexOf("Import Settings Unsuccessful:") === 0 })
        compare(lastBox().text, "Import Settings Unsuccessful:" + refused)
        compare(importer.imports(), ["0:" + mediaRoot + "/sda1/settings/unit.ini"])
    }

    function test_success() {
        importer.setOutcome(true, "")
        var panel = panelWithFile()
        mouseClick(panel.importButton)
        press(lastBox(), 1)
        tryVerify(function() { var b = boxes(); return b.length > 0 && b[b.length - 1].text.indexOf("Successfully") === 0 })
        compare(lastBox().text, "Successfully Imported Settings from: " + mediaRoot + "/sda1/settings/unit.ini")
        compare(importer.imports(), ["0:" + mediaRoot + "/sda1/settings/unit.ini"])
    }

    function test_sub_panel() {
        importer.setSubPanel(Qt.resolvedUrl("data/ImportSubPanel.qml"))
        var panel = panelWithFile()
        // Modes without a sub-panel ask for confirmation.
        mouseClick(findChild(panel, "mode2"))
        mouseClick(panel.importButton)
        tryCompare(panel.subPanel, "status", Loader.Ready)
        compare(panel.subPanel.item.importFile, mediaRoot + "/sda1/settings/unit.ini")
        compare(boxes().length, 0)
        verify(!panel.importButton.visible)
        panel.subPanel.item.cancel()
        tryCompare(panel.subPanel, "status", Loader.Null)
        verify(panel.importButton.visible)
        compare(importer.imports(), [])
    }

    function test_screenshot() {
        if (screenshotDir === "")
            skip("VCE_SCREENSHOT_DIR is not set")
        var shot = createTemporaryObject(screenComponent, testCase)
        wait(300)
        grabImage(shot).save(screenshotDir + "/import-settings.png")
    }
}
