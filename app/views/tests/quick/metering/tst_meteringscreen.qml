import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0

// The metering screen over the real metering presenter of the view tests'
// unit: rows input 1, input 2, XFM 1, PBM 6, PBM 5, SFM 17, then the
// stand-alone subfeed breakers 2, 4 and 1 of SFM 18.
TestCase {
    id: testCase
    name: "MeteringScreen"
    when: windowShown
    visible: true
    width: 1280
    height: 800

    readonly property var presenter: Presentation.meterings
    readonly property int panelBoardRow: 4
    readonly property int lastRow: 8

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
        z: 99
    }
    Component {
        id: screenComponent
        MeteringScreen {
            width: 1280
            height: 800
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
        presenter.selectedSubMetering = -1
        presenter.selectedMetering = -1
    }
    function makeScreen(systemMetering) {
        var screen = createTemporaryObject(screenComponent, testCase, { systemMetering: systemMetering })
        verify(screen)
        tryVerify(function() { return screen.meteringPanel !== null })
        return screen
    }
    function clickRow(table, row) {
        var view = table.listView
        tryVerify(function() { return view.count > row })
        view.positionViewAtIndex(row, ListView.Contain)
        tryVerify(function() { return view.itemAtIndex(row) !== null })
        waitForRendering(view)
        mouseClick(view.itemAtIndex(row))
    }
    function meteringTable(screen) {
        return findChild(screen.meteringPanel, "meteringTable")
    }

    function test_rows() {
        var screen = makeScreen(true)
        compare(meteringTable(screen).listView.count, lastRow + 1)
        compare(presenter.meteringListModel.hasChildren(panelBoardRow), true)
    }

    function test_last_row_shows_date_range_without_system_metering() {
        var screen = makeScreen(false)
        compare(screen.panelCount, 2)
        compare(presenter.selectedMetering, 0)
        tryCompare(screen.secondPanelItem, "objectName", "graphPanel")
        clickRow(meteringTable(screen), lastRow)
        tryCompare(presenter, "selectedMetering", lastRow)
        tryVerify(function() { return screen.secondPanelItem && screen.secondPanelItem.objectName === "dateRangePanel" })
        // Another selection puts the graph back.
        presenter.selectedMetering = 1
        tryCompare(presenter, "selectedMetering", 1)
        tryVerify(function() { return screen.secondPanelItem && screen.secondPanelItem.objectName === "graphPanel" })
    }

    function test_row_without_children_opens_details() {
        var screen = makeScreen(true)
        var shown = createTemporaryObject(spyComponent, testCase,
                                          { target: Presentation.shell, signalName: "showMessagePanel" })
        clickRow(meteringTable(screen), 1) // input 2: its sub index is 0
        tryVerify(function() { return screen.detailsPanel !== null })
        compare(shown.count, 1)
        compare(screen.subPanel, null)
        compare(presenter.selectedSubMetering, 0)
        var details = findChild(screen.detailsPanel, "statusDetailsStandIn")
        verify(details)
        // The details' own close hides the panel and clears the selection.
        details.closeDetails()
        tryCompare(screen, "detailsPanel", null)
        compare(presenter.selectedSubMetering, -1)
        compare(presenter.selectedMetering, -1)

        // A row whose sub index is -1 opens nothing.
        screen.meteringPanel.selectRow(lastRow + 1)
        compare(presenter.selectedSubMetering, -1)
        compare(screen.detailsPanel, null)
    }

    function test_panel_board_opens_sub_meters() {
        var screen = makeScreen(true)
        clickRow(meteringTable(screen), panelBoardRow)
        tryVerify(function() { return screen.subPanel !== null })
        var sub = screen.subPanel
        compare(sub.title, presenter.selectedMeteringName())
        var table = findChild(sub, "subMeteringTable")
        tryCompare(table.listView, "count", 8) // the board and its seven breakers
        clickRow(table, 4) // the fourth breaker by slot: 6
        tryCompare(presenter, "selectedSubMetering", 6)
        tryVerify(function() { return sub.detailsPanel !== null })
        // Closing the details clears the sub-meter, not the meter.
        findChild(sub.detailsPanel, "statusDetailsStandIn").closeDetails()
        tryCompare(sub, "detailsPanel", null)
        compare(presenter.selectedSubMetering, -1)
        compare(presenter.selectedMetering, panelBoardRow)

        mouseClick(findChild(sub, "closeSubPanelButton"))
        tryCompare(screen, "subPanel", null)
        compare(presenter.selectedMetering, -1)
        compare(presenter.selectedSubMetering, -1)
    }

    function test_export_buttons_set_the_flag_first() {
        var screen = makeScreen(true)
        var flags = []
        var record = function() { if (screen.rightOverlayItem) flags.push(presenter.exportAll()) }
        screen.rightOverlayItemChanged.connect(record)
        var panel = screen.meteringPanel
        var exportAll = findChild(panel, "exportAllButton")
        verify(exportAll.visible)
        mouseClick(exportAll)
        tryCompare(screen.rightOverlayItem, "objectName", "exportPanel")
        compare(flags, [true])
        findChild(screen.rightOverlayItem, "cancelButton").clicked()
        tryCompare(screen, "rightOverlayItem", null)
        var exportButton = findChild(panel, "exportButton")
        if (exportButton.visible) {
            mouseClick(exportButton)
            tryVerify(function() { return screen.rightOverlayItem !== null })
            compare(flags, [true, false])
        } else {
            screen.openExport(false)
            compare(presenter.exportAll(), false)
        }
        screen.rightOverlayItemChanged.disconnect(record)
    }

    // The sub panel's Export writes the sub table, also after an "Export
    // All" that was opened and cancelled.
    function test_sub_panel_export_after_export_all() {
        Presentation.shell.setMediaFolders(["sda1"])
        var folder = Presentation.shell.exportDestinations[0]
        var screen = makeScreen(true)
        mouseClick(findChild(screen.meteringPanel, "exportAllButton"))
        tryCompare(screen.rightOverlayItem, "objectName", "exportPanel")
        findChild(screen.rightOverlayItem, "cancelButton").clicked()
        tryCompare(screen, "rightOverlayItem", null)
        compare(presenter.exportAll(), true)

        clickRow(meteringTable(screen), panelBoardRow)
        tryVerify(function() { return screen.subPanel !== null })
        var sub = screen.subPanel
        tryCompare(findChild(sub, "subMeteringTable").listView, "count", 8)
        mouseClick(findChild(sub, "subExportButton"))
        tryVerify(function() { return sub.exportScreen !== null && sub.exportScreen.rightOverlayItem !== null })
        var panel = sub.exportScreen.rightOverlayItem
        findChild(panel, "fileNameField").text = "sub"
        mouseClick(findChild(panel, "saveButton"))
        var written = ""
        tryVerify(function() { written = testFiles.read(folder + "/sub.CSV"); return written !== "" })

        // The same bytes as the sub table's own export, not the whole unit's.
        presenter.setExportAll(false)
        verify(presenter.exportFile("table", folder, "CSV"))
        presenter.setExportAll(true)
        verify(presenter.exportFile("all", folder, "CSV"))
        presenter.setExportAll(false)
        compare(written, testFiles.read(folder + "/table.CSV"))
        verify(written !== testFiles.read(folder + "/all.CSV"))
        Presentation.shell.setMediaFolders([])
    }

    // The graph panel's Export is the selected table's, not "Export All".
    function test_graph_export_clears_export_all() {
        var screen = makeScreen(false)
        tryCompare(screen.secondPanelItem, "objectName", "graphPanel")
        presenter.setExportAll(true)
        var button = findChild(screen.secondPanelItem, "graphExportButton")
        verify(button)
        mouseClick(button)
        tryVerify(function() { return screen.secondPanelItem && screen.secondPanelItem.objectName !== "graphPanel" })
        compare(presenter.exportAll(), false)
    }

    function test_date_range_save() {
        var screen = makeScreen(false)
        presenter.selectedMetering = lastRow
        tryVerify(function() { return screen.secondPanelItem && screen.secondPanelItem.objectName === "dateRangePanel" })
        var panel = screen.secondPanelItem
        var selected = createTemporaryObject(spyComponent, testCase,
                                             { target: presenter, signalName: "selectedMeteringChanged" })
        var ended = createTemporaryObject(spyComponent, testCase, { target: presenter, signalName: "endTimeChanged" })
        var end = new Date(presenter.endTime.getTime())
        end.setHours((end.getHours() + 1) % 24)
        findChild(panel, "endTimePicker").currentDate = end
        verify(panel.edited)
        findChild(panel, "saveButton").clicked()
        compare(ended.count, 1)
        compare(selected.count, 1)
        verify(!panel.edited)
        compare(presenter.endTime.getHours(), end.getHours())
    }

    function test_screenshot() {
        if (screenshotFolder === "")
            skip("VCE_SCREENSHOTS is not set")
        var screen = makeScreen(true)
        screen.meteringPanel.selectRow(panelBoardRow)
        tryVerify(function() { return screen.subPanel !== null })
        tryCompare(findChild(screen.subPanel, "subMeteringTable").listView, "count", 8)
        waitForRendering(testCase)
        grabImage(testCase).save(screenshotFolder + "/metering-sub-panel.png")
    }
}
