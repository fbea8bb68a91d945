import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0

// The service, information and component screens and panels over stand-in
// presenters (tables from Presentation.shell.tableOf), and the screens over
// the stand-in presentation's own presenters.
TestCase {
    id: testCase
    name: "ServiceInfo"
    when: windowShown
    visible: true
    width: 1000
    height: 700

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
    }
    Component {
        id: listPresenterComponent
        QtObject {
            property var items: null
            property int selectedItem: 0
            property int activeItem: -1
            property url item: ""
            property string title
        }
    }
    Component {
        id: servicePanelComponent
        ServicePanel {
            width: 400
            height: 400
        }
    }
    Component {
        id: schedulerPresenterComponent
        QtObject {
            property var items: null
            property int selectedItem: 0
            property int dayOfMonth: -1
            property var dayOfYear: new Date(NaN)
            property var writes: []
            onDayOfMonthChanged: writes.push(["month", dayOfMonth])
            onDayOfYearChanged: writes.push(["year", dayOfYear])
        }
    }
    Component {
        id: schedulerDetailsComponent
        SchedulerDetailsPanel {
            width: 500
            height: 400
        }
    }
    Component {
        id: thresholdPresenterComponent
        QtObject {
            property string selectedName: "Ambient Temperature"
            property string selectedActualValue: "24"
            property int value: 40
            property int selectedThresholdValue: value
            property string selectedThresholdValueString: "40 \u2103"
            property int selectedThresholdMinimumValue: 10
            property int selectedThresholdMaximumValue: 60
            property var writes: []
            signal selectedThresholdChanged(int index)
            function selectedThresholdMeasureString() { return " \u2103" }
            onSelectedThresholdValueChanged: if (selectedThresholdValue !== value) writes.push(selectedThresholdValue)
        }
    }
    Component {
        id: thresholdDetailsComponent
        ThresholdDetailsPanel {
            width: 500
            height: 400
        }
    }
    Component {
        id: sparePartsComponent
        SparePartsPanel {
            width: 900
            height: 400
        }
    }
    Component {
        id: componentsPresenterComponent
        QtObject {
            property var componentListModel: null
            property var componentDetailsModel: null
            property string comment: "first"
            property bool showComponentCommentsEdit: true
            property var sectionSizes: []
            signal currentComponentChanged()
        }
    }
    Component {
        id: componentDetailsComponent
        ComponentDetailsPanel {
            width: 500
            height: 400
        }
    }
    Component {
        id: backupPresenterComponent
        QtObject {
            property var calls: []
            function backup() { calls.push("backup") }
            function restoreToDefault() { calls.push("restore") }
        }
    }
    Component {
        id: backupComponent
        BackupAndRestorePanel {
            width: 500
            height: 400
        }
    }
    Component {
        id: parameterPresenterComponent
        QtObject {
            property string title: "INPUT VOLTAGE"
            property var model: null
            property var sectionsSizes: [300, 300, 300]
            property int headerHeight: 30
        }
    }
    Component {
        id: parameterComponent
        ParameterInformationPanel {
            width: 500
            height: 400
        }
    }
    Component {
        id: upsPresenterComponent
        QtObject {
            property var eventListModel: null
            property var eventDetailsModel: null
            property int selectedEvent: 0
            property string title: "EVENT 1"
        }
    }
    Component {
        id: upsComponent
        UPSPerformancePanel {
            width: 500
            height: 400
        }
    }
    Component {
        id: runHoursPresenterComponent
        QtObject {
            property var totalRunHoursListModel: null
            property int selectedComponent: 0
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
    function table(rows) {
        return Presentation.shell.tableOf(rows)
    }
    function rowOf(view, index) {
        tryVerify(function() { return view.itemAtIndex(index) !== null })
        return view.itemAtIndex(index)
    }

    function test_service_list_reset_shows_the_running_operation() {
        var presenter = createTemporaryObject(listPresenterComponent, testCase, {
            items: table([["Safe State"], ["Bypass"], ["Calibration"]]), activeItem: 2 })
        var panel = createTemporaryObject(servicePanelComponent, testCase, { presenter: presenter })
        var grid = findChild(panel, "listTable")
        compare(grid.currentIndex, 2)
        compare(presenter.selectedItem, 2)

        presenter.activeItem = -1
        panel.resetPanel()
        compare(grid.currentIndex, 0)
        compare(presenter.selectedItem, 0)
    }

    function test_list_panel_follows_and_sets_the_selection() {
        var presenter = createTemporaryObject(upsPresenterComponent, testCase, {
            eventListModel: table([["01/01", "10:00", "Overload"], ["01/02", "11:00", "On Battery"]]) })
        var panel = createTemporaryObject(upsComponent, testCase, { presenter: presenter })
        var grid = findChild(panel, "listTable")
        compare(grid.headerHeight, 20)
        presenter.selectedEvent = 1
        compare(grid.currentIndex, 1)
        waitForItemPolished(grid.listView)
        mouseClick(rowOf(grid.listView, 0))
        compare(presenter.selectedEvent, 0)
        compare(grid.currentIndex, 0)
    }

    function test_scheduler_never_runs_data() {
        return [
            { tag: "unset", month: -1, year: new Date(NaN), monthly: false, yearly: false },
            { tag: "set", month: 4, year: new Date(2026, 5, 1), monthly: true, yearly: true }
        ]
    }
    function test_scheduler_never_runs(data) {
        var presenter = createTemporaryObject(schedulerPresenterComponent, testCase,
                                              { dayOfMonth: data.month, dayOfYear: data.year })
        presenter.writes = []
        var panel = createTemporaryObject(schedulerDetailsComponent, testCase, { presenter: presenter })
        var monthly = findChild(panel, "monthlyCheck")
        var yearly = findChild(panel, "yearlyCheck")
        compare(monthly.checked, data.monthly)
        compare(yearly.checked, data.yearly)
        compare(findChild(panel, "dayCombo").currentIndex, data.monthly ? 4 : -1)
        var shown = findChild(panel, "yearPicker").currentDate
        var expected = data.yearly ? data.year : new Date()
        compare(shown.getFullYear(), expected.getFullYear())
        compare(shown.getMonth(), expected.getMonth())
        compare(shown.getDate(), expected.getDate())
        verify(!panel.edited)
        verify(!findChild(panel, "saveButton").enabled)
    }

    function test_scheduler_unchecked_rows_save_as_never() {
        var presenter = createTemporaryObject(schedulerPresenterComponent, testCase,
                                              { dayOfMonth: 9, dayOfYear: new Date(2026, 1, 3) })
        var panel = createTemporaryObject(schedulerDetailsComponent, testCase, { presenter: presenter })
        findChild(panel, "monthlyCheck").checked = false
        findChild(panel, "yearlyCheck").checked = false
        verify(panel.edited)
        presenter.writes = []
        mouseClick(findChild(panel, "saveButton"))
        compare(presenter.dayOfMonth, -1)
        verify(isNaN(presenter.dayOfYear.getTime()))
        verify(!panel.edited)

        // Checking the monthly box chooses day 1 (index 0).
        findChild(panel, "monthlyCheck").checked = true
        compare(findChild(panel, "dayCombo").currentIndex, 0)
        panel.save()
        compare(presenter.dayOfMonth, 0)
    }

    function test_threshold_cancel_returns_without_writing() {
        var presenter = createTemporaryObject(thresholdPresenterComponent, testCase)
        var panel = createTemporaryObject(thresholdDetailsComponent, testCase, { presenter: presenter })
        var slider = findChild(panel, "slider")
        compare(slider.visibleValue, 40)
        compare(findChild(panel, "setpointText").text, "40 \u2103")
        verify(!panel.edited)
        slider.value = 52
        verify(panel.edited)
        compare(findChild(panel, "setpointText").text, "52 \u2103")
        mouseClick(findChild(panel, "cancelButton"))
        compare(slider.visibleValue, 40)
        verify(!panel.edited)
        compare(presenter.writes, [])

        slider.value = 45
        mouseClick(findChild(panel, "saveButton"))
        compare(presenter.writes, [45])
        verify(!panel.edited)

        // Another threshold: the slider follows it.
        presenter.value = 20
        presenter.selectedThresholdValue = 20
        presenter.selectedThresholdChanged(1)
        compare(slider.visibleValue, 20)
        verify(!panel.edited)
    }

    function test_threshold_notifications_open_the_alarm_notifications() {
        var screen = createTemporaryObject(Qt.createComponent("qrc:/Pelmora/Screens/ThresholdsScreen.qml"), testCase,
                                           { width: 1000, height: 700 })
        tryVerify(function() { return screen.secondPanelItem !== null })
        var before = Presentation.shell.currentScreen
        mouseClick(findChild(screen.secondPanelItem, "notificationsButton"))
        compare(Presentation.shell.currentScreen, IShellPresenter.AlarmsNotifications)
        Presentation.shell.currentScreen = before
    }

    function test_spare_parts_picture_column() {
        var picture = Qt.resolvedUrl("data/part.png").toString()
        var presenter = { sparePartsModel: table([["Fan", "F-1", "Cooling", "2", picture],
                                                  ["Filter", "F-2", "Air", "4", picture]]) }
        var panel = createTemporaryObject(sparePartsComponent, testCase, { presenter: presenter })
        var view = findChild(panel, "partsTable").listView
        tryCompare(view, "count", 2)
        for (var r = 0; r < 2; ++r) {
            var row = rowOf(view, r)
            for (var c = 0; c < 5; ++c) {
                var cell = findChild(row, "cell" + c)
                tryVerify(function() { return cell.item !== null })
                if (c === 4) {
                    compare(cell.item.objectName, "partPicture")
                    compare(String(cell.item.source), picture)
                } else {
                    verify(cell.item.objectName !== "partPicture")
                    compare(cell.item.text, cell.cellText)
                }
            }
        }
        compare(findChild(rowOf(view, 1), "cell0").item.text, "Filter")
    }

    function test_component_comment_is_written_and_reloaded() {
        var details = table([["Name", "Fan 1"]])
        var presenter = createTemporaryObject(componentsPresenterComponent, testCase,
                                              { componentDetailsModel: details })
        var panel = createTemporaryObject(componentDetailsComponent, testCase, { presenter: presenter })
        compare(presenter.sectionSizes, [160, 210])
        var edit = findChild(panel, "commentEdit")
        compare(edit.text, "first")
        edit.text = "replaced"
        compare(presenter.comment, "replaced")
        presenter.comment = "from the unit"
        compare(edit.text, "replaced")
        presenter.currentComponentChanged()
        compare(edit.text, "from the unit")
        presenter.comment = "changed details"
        details.setData(details.index(0, 1), "Fan 2")
        compare(edit.text, "changed details")
        presenter.showComponentCommentsEdit = false
        verify(!findChild(panel, "comments").visible)
    }

    function test_reset_to_defaults_asks_first() {
        var presenter = createTemporaryObject(backupPresenterComponent, testCase)
        var panel = createTemporaryObject(backupComponent, testCase, { presenter: presenter })
        mouseClick(findChild(panel, "backupButton"))
        compare(presenter.calls, ["backup"])
        mouseClick(findChild(panel, "resetToDefaultsButton"))
        var box = panel.confirmation
        compare(box.title, "RESET TO DEFAULTS")
        compare(box.text, "Are you sure you want to resetall application settings\nto factory defaults")
        compare(box.buttonModel.map(function(b) { return b.name }), ["Continue", "Cancel"])
        // The panel's reset takes the question away unanswered.
        panel.resetPanel()
        tryCompare(flyoutFog, "popupCount", 0)
        compare(presenter.calls, ["backup"])
        mouseClick(findChild(panel, "resetToDefaultsButton"))
        panel.confirmation.activate(panel.confirmation.buttonModel[0])
        compare(presenter.calls, ["backup", "restore"])
    }

    function test_parameter_information() {
        var presenter = createTemporaryObject(parameterPresenterComponent, testCase, {
            model: table([["L1", "230 V", "ok"], ["L2", "231 V", "ok"]]) })
        var panel = createTemporaryObject(parameterComponent, testCase, { presenter: presenter })
        compare(panel.title, "INPUT VOLTAGE")
        var grid = findChild(panel, "parameterTable")
        // Wider than the panel: the table keeps its columns and scrolls.
        compare(grid.width, 900)
        compare(grid.headerHeight, 30)
        compare(rowOf(grid.listView, 0).height, 50)
        var rejects = createTemporaryObject(spyComponent, testCase, { target: panel, signalName: "reject" })
        mouseClick(findChild(panel, "rejectButton"))
        compare(rejects.count, 1)
    }

    Component {
        id: aboutComponent
        AboutPanel {
            width: 500
            height: 600
        }
    }
    // A rating the unit does not know is left out, not shown as a bare " kVA".
    function test_about_lines_data() {
        return [
            { tag: "both ratings", rating: "225", capacity: "200",
              lines: ["Model: Unit", "Name Plate Rating: 225 kVA", "Configured Capacity: 200 kVA",
                      "Model Number: QS23", "Serial Number: SN 7"] },
            { tag: "no rating", rating: "", capacity: "",
              lines: ["Model: Unit", "Model Number: QS23", "Serial Number: SN 7"] }
        ]
    }
    function test_about_lines(data) {
        var presenter = createTemporaryQmlObject("import QtQuick 2.4; QtObject { property string model: 'Unit'; "
                                                 + "property string namePlateRating; property string configuredCapacity; "
                                                 + "property string modelNumber: 'QS23'; property string serialNumber: 'SN 7'; "
                                                 + "property string legalNotices }", testCase)
        presenter.namePlateRating = data.rating
        presenter.configuredCapacity = data.capacity
        var panel = createTemporaryObject(aboutComponent, testCase, { presenter: presenter })
        var shown = []
        for (var i = 0; i < 5; ++i) {
            var line = findChild(panel, "aboutLine" + i)
            if (line)
                shown.push(line.text)
        }
        compare(shown, data.lines)
    }

    function test_screens_over_the_presentation_data() {
        return [
            { tag: "about", file: "AboutScreen.qml", panels: 2 },
            { tag: "backup", file: "BackupAndRestoreScreen.qml", panels: 1 },
            { tag: "components", file: "ComponentsScreen.qml", panels: 2 },
            { tag: "factory defaults", file: "FactoryDefaultsScreen.qml", panels: 1 },
            { tag: "scheduler", file: "SchedulerScreen.qml", panels: 2 },
            { tag: "service", file: "ServiceScreen.qml", panels: 1 },
            { tag: "service history", file: "ServiceHistoryScreen.qml", panels: 2 },
            { tag: "spare parts", file: "SparePartsScreen.qml", panels: 1 },
            { tag: "thresholds", file: "ThresholdsScreen.qml", panels: 2 },
            { tag: "total run hours", file: "TotalRunHoursScreen.qml", panels: 2 },
            { tag: "performance", file: "UpsPerfomanceMonitorScreen.qml", panels: 2 },
            { tag: "system operations", file: "SystemOperationsScreen.qml", panels: 1 },
            { tag: "bypass transfer", file: "BypassTransferScreen.qml", panels: 1 },
            { tag: "output waveform", file: "OutputCurrentVoltageScreen.qml", panels: 1 }
        ]
    }
    // Each screen builds its panels on the presentation's presenters (the
    // list screens' right panel comes from the presenter's URL, empty here).
    function test_screens_over_the_presentation(data) {
        var component = Qt.createComponent("qrc:/Pelmora/Screens/" + data.file)
        compare(component.status, Component.Ready, component.errorString())
        var screen = createTemporaryObject(component, testCase, { width: 1000, height: 700 })
        tryVerify(function() { return screen.primaryPanelItem !== null })
        compare(screen.secondPanelItem !== null, data.panels === 2)
        verify(screen.primaryPanelItem.title !== "")
    }

    // The column titles above the first row, not under it.
    function test_details_tables_show_their_titles_data() {
        return [
            { tag: "menu usage history", file: "MenuHistoryDetailsPanel.qml", table: "usageTable",
              presenter: { title: "SETUP", menuUsage: table([["Network", "Admin", "3"]]) } },
            { tag: "performance monitor", file: "UPSPerformanceMonitorDetailsPanel.qml", table: "detailsTable",
              presenter: { title: "EVENT", eventDetailsModel: table([["Time", "12:00"]]) } }
        ]
    }
    function test_details_tables_show_their_titles(data) {
        var component = Qt.createComponent("qrc:/Pelmora/Panels/" + data.file)
        compare(component.status, Component.Ready, component.errorString())
        var panel = createTemporaryObject(component, testCase, { width: 500, height: 400, presenter: data.presenter })
        var grid = findChild(panel, data.table)
        var titles = findChild(grid, "titles")
        var list = findChild(grid, "listView")
        var row = rowOf(list, 0)
        verify(titles.mapToItem(panel, 0, titles.height).y <= row.mapToItem(panel, 0, 0).y,
               "the first row covers the titles")
    }

    // The operation's panel comes without a frame: the screen gives it one
    // with the operation's title.
    function test_service_operation_has_a_title() {
        var presenter = createTemporaryObject(listPresenterComponent, testCase)
        presenter.title = "SEQUENTIAL EVENT TEST"
        presenter.item = Qt.resolvedUrl("data/PanelPage.qml")
        var component = Qt.createComponent("qrc:/Pelmora/Screens/ServiceScreen.qml")
        compare(component.status, Component.Ready, component.errorString())
        var screen = createTemporaryObject(component, testCase, { width: 1000, height: 700, presenter: presenter })
        tryVerify(function() { return screen.secondPanelItem !== null })
        compare(screen.secondPanelItem.title, "SEQUENTIAL EVENT TEST")
        var loader = findChild(screen.secondPanelItem, "operationLoader")
        tryCompare(loader, "status", Loader.Ready)
        compare(String(loader.source), String(presenter.item))
    }

    function test_total_run_hours_on_the_status_screen() {
        var component = Qt.createComponent("qrc:/Pelmora/Panels/TotalRunHoursPanel.qml")
        var presenter = createTemporaryObject(runHoursPresenterComponent, testCase,
                                              { totalRunHoursListModel: table([["Fan", "100", "ok"]]) })
        var onStatus = createTemporaryObject(component, testCase, { presenter: presenter, isOnStatusScreen: true,
                                                                     width: 300, height: 300 })
        onStatus.resetPanel()
        compare(presenter.selectedComponent, -1)
        var elsewhere = createTemporaryObject(component, testCase, { presenter: presenter, width: 300, height: 300 })
        compare(presenter.selectedComponent, 0)
        var details = createTemporaryObject(Qt.createComponent("qrc:/Pelmora/Panels/TotalRunHoursDetailsPanel.qml"),
                                            testCase, { isOnStatusScreen: true, width: 300, height: 300 })
        verify(!findChild(details, "detailsCloseButton").visible)
    }

    function test_output_export_opens_and_closes() {
        var screen = createTemporaryObject(Qt.createComponent("qrc:/Pelmora/Screens/OutputCurrentVoltageScreen.qml"),
                                           testCase, { width: 1000, height: 700 })
        tryVerify(function() { return screen.primaryPanelItem !== null })
        screen.primaryPanelItem.exportClicked()
        verify(screen.rightOverlayItem)
        compare(screen.rightOverlayItem.presenter, Presentation.output)
        screen.rightOverlayItem.cancelClicked()
        compare(screen.rightOverlayItem, null)
    }
}
