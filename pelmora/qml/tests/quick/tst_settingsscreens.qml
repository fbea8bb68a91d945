import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0

// The clock, display and format settings screens over the stand-in
// presentation's in-memory settings; the display screen's calibration over
// a stand-in shell.
TestCase {
    id: testCase
    name: "SettingsScreens"
    when: windowShown
    visible: true
    width: 1000
    height: 700

    readonly property var settings: Presentation.settings
    property int savedRole: 0

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
    }
    Component {
        id: dateTimeComponent
        DateAndTimeSettingsScreen {
            width: 1000
            height: 700
        }
    }
    Component {
        id: displayComponent
        DisplaySettingsScreen {
            width: 1000
            height: 700
        }
    }
    Component {
        id: formatsComponent
        FormatsPanel {
            width: 600
            height: 500
        }
    }
    Component {
        id: shellComponent
        QtObject {
            property int userRole: IShellPresenter.AdminRole
            function roleFor(operation) { return Presentation.shell.roleFor(operation) }
            property var calls: []
            signal calibrateAppFailed(string error)
            signal calibrateAppSuccess()
            function startCalibrateApp() { calls.push("calibrate") }
            function confirmCalibration() { calls.push("confirm") }
            function showMessagePanel(title, message, buttons, modal) {
                calls.push(["show", title, message, buttons.length, modal])
            }
            function hideMessagePanel() { calls.push("hide") }
        }
    }

    function initTestCase() {
        savedRole = Presentation.shell.userRole
    }
    function cleanupTestCase() {
        Presentation.shell.setUserRole(savedRole)
    }
    function init() {
        Presentation.shell.setUserRole(IShellPresenter.AdminRole)
        settings.presetSetting(ISettings.TimeZone, "Europe/Berlin")
        settings.clearWritten()
    }
    function cleanup() {
        var list = flyoutFog.popups()
        for (var i = 0; i < list.length; ++i)
            list[i].destroy()
        tryCompare(flyoutFog, "popupCount", 0)
    }
    function regionsOf(country) {
        var all = settings.optionsForSetting(ISettings.TimeZoneRegion, [])
        var regions = []
        for (var i = 0; i < all.length; ++i)
            if (all[i].indexOf(country + "/") === 0)
                regions.push(all[i].substring(country.length + 1))
        return regions
    }
    function rowOf(screen, id) {
        return screen.browser.model[screen.rowOfSetting[id]]
    }
    function dateTimeScreen() {
        var screen = createTemporaryObject(dateTimeComponent, testCase)
        tryVerify(function() { return screen.browser !== null && screen.browser.count === 9 })
        return screen
    }

    function test_clock_rows_and_regions_of_the_stored_country() {
        var screen = dateTimeScreen()
        var ids = screen.browser.model.map(function(row) { return row.fieldId })
        compare(ids, [ISettings.TimeZoneCountry, ISettings.TimeZoneRegion, ISettings.TimeProtocol,
                      ISettings.NetworkTimeType, ISettings.NetworkTimeDNS, ISettings.NetworkTimeIP, ISettings.Date,
                      ISettings.Time, ISettings.UTCTime])
        var region = rowOf(screen, ISettings.TimeZoneRegion)
        compare(region.values, regionsOf("Europe"))
        compare(region.values[region["default"]], "Berlin")
        verify(!findChild(screen, "saveButton").enabled)
        verify(!findChild(screen, "cancelButton").enabled)
    }

    // A zone without regions shows as its own country, without a region
    // row; the first country of the list is never shown in its place.
    function test_utc_shows_as_itself() {
        settings.presetSetting(ISettings.TimeZone, "UTC")
        var screen = dateTimeScreen()
        var country = rowOf(screen, ISettings.TimeZoneCountry)
        compare(country.values[country["default"]], "UTC")
        compare(rowOf(screen, ISettings.TimeZoneRegion).values, [])
        compare(screen.rowVisibility[ISettings.TimeZoneRegion], false)
        compare(screen.rowVisibility[ISettings.TimeZoneCountry], true)

        screen.handleChange(ISettings.TimeZoneCountry, country.values.indexOf("Europe"))
        tryVerify(function() { return screen.rowVisibility[ISettings.TimeZoneRegion] === true })
        screen.handleChange(ISettings.TimeZoneCountry, country.values.indexOf("UTC"))
        verify(!screen.edited)
    }

    // A host zone that the zone list lacks shows with its own country and
    // region.
    function test_unlisted_zone_shows_as_it_is() {
        settings.presetSetting(ISettings.TimeZone, "Etc/UTC")
        var screen = dateTimeScreen()
        var country = rowOf(screen, ISettings.TimeZoneCountry)
        compare(country.values[country["default"]], "Etc")
        var region = rowOf(screen, ISettings.TimeZoneRegion)
        compare(region.values, ["UTC"])
        compare(region.values[region["default"]], "UTC")
    }

    function test_region_only_writes_the_zone_of_the_stored_country() {
        var screen = dateTimeScreen()
        var regions = regionsOf("Europe")
        screen.handleChange(ISettings.TimeZoneRegion, regions.indexOf("Paris"))
        verify(findChild(screen, "saveButton").enabled)
        mouseClick(findChild(screen, "saveButton"))
        compare(settings.writtenSettings(), [ISettings.TimeZone])
        compare(settings.writtenValues(), ["Europe/Paris"])
        verify(!screen.edited)
    }

    function test_country_only_writes_its_first_region() {
        var screen = dateTimeScreen()
        var countries = rowOf(screen, ISettings.TimeZoneCountry).values
        var index = countries.indexOf("America")
        verify(index >= 0)
        screen.handleChange(ISettings.TimeZoneCountry, index)
        // The rows are built again at once for the new country.
        tryVerify(function() { return rowOf(screen, ISettings.TimeZoneRegion).values[0] === regionsOf("America")[0] })
        compare(rowOf(screen, ISettings.TimeZoneRegion).values, regionsOf("America"))
        compare(rowOf(screen, ISettings.TimeZoneRegion)["default"], 0)
        compare(rowOf(screen, ISettings.TimeZoneCountry)["default"], index)
        screen.save()
        compare(settings.writtenSettings(), [ISettings.TimeZone])
        compare(settings.writtenValues(), ["America/" + regionsOf("America")[0]])
    }

    function test_country_and_region_together() {
        var screen = dateTimeScreen()
        var countries = rowOf(screen, ISettings.TimeZoneCountry).values
        screen.handleChange(ISettings.TimeZoneCountry, countries.indexOf("Asia"))
        tryVerify(function() { return rowOf(screen, ISettings.TimeZoneRegion).values[0] === regionsOf("Asia")[0] })
        screen.handleChange(ISettings.TimeZoneRegion, regionsOf("Asia").indexOf("Tokyo"))
        screen.save()
        compare(settings.writtenValues(), ["Asia/Tokyo"])
    }

    function test_region_index_out_of_range_stands_for_the_first_region() {
        var screen = dateTimeScreen()
        screen.handleChange(ISettings.TimeZoneRegion, 100000)
        screen.save()
        compare(settings.writtenValues(), ["Europe/" + regionsOf("Europe")[0]])
    }

    function test_cancel_drops_the_edits() {
        var screen = dateTimeScreen()
        screen.handleChange(ISettings.TimeZoneRegion, regionsOf("Europe").indexOf("Paris"))
        mouseClick(findChild(screen, "cancelButton"))
        verify(!screen.edited)
        compare(settings.writtenSettings(), [])
        var region = rowOf(screen, ISettings.TimeZoneRegion)
        compare(region.values[region["default"]], "Berlin")
    }

    function test_operator_sees_the_clock_read_only() {
        Presentation.shell.setUserRole(IShellPresenter.OperatorRole)
        var screen = dateTimeScreen()
        verify(screen.browser.model.every(function(row) { return row.readOnly }))
        screen.handleChange(ISettings.TimeZoneRegion, 1)
        verify(!screen.edited)
        verify(!findChild(screen, "saveButton").enabled)
        verify(!findChild(screen, "cancelButton").enabled)
    }

    function test_display_rows_by_role_data() {
        return [
            { tag: "observer", role: IShellPresenter.ObserverRole, rows: 4, calibrate: false },
            { tag: "operator", role: IShellPresenter.OperatorRole, rows: 6, calibrate: false },
            { tag: "administrator", role: IShellPresenter.AdminRole, rows: 8, calibrate: true },
            { tag: "service", role: IShellPresenter.ServiceRole, rows: 8, calibrate: true }
        ]
    }
    function test_display_rows_by_role(data) {
        var shell = createTemporaryObject(shellComponent, testCase, { userRole: data.role })
        var screen = createTemporaryObject(displayComponent, testCase, { shell: shell })
        tryVerify(function() { return screen.browser !== null })
        compare(screen.browser.propertyBrowser.count, data.rows)
        compare(findChild(screen, "calibrateRow").visible, data.calibrate)
    }

    // Cancel puts a moved switch back to the stored value, as a restart
    // would show it.
    function test_display_cancel_restores_the_switch() {
        var screen = createTemporaryObject(displayComponent, testCase)
        tryVerify(function() { return screen.browser !== null && screen.browser.propertyBrowser.count === 8 })
        var rows = screen.browser.propertyBrowser
        var row = screen.browser.rowOfSetting[ISettings.AudibleAlarm]
        var editor = rows.rowItem(row)
        tryVerify(function() { return editor.settled })
        var toggle = findChild(editor, "switch")
        var stored = toggle.checked
        mouseClick(findChild(toggle, stored ? "leftHalf" : "rightHalf"))
        compare(toggle.checked, !stored)
        verify(screen.browser.edit)
        mouseClick(findChild(screen, "cancelButton"))
        verify(!screen.browser.edit)
        tryVerify(function() { return rows.rowItem(row) !== null && findChild(rows.rowItem(row), "switch") !== null })
        compare(findChild(rows.rowItem(row), "switch").checked, stored)
        verify(!findChild(screen, "saveButton").enabled)
        compare(settings.writtenSettings(), [])
    }

    function test_display_calibration_success_left_alone_calibrates_again() {
        var shell = createTemporaryObject(shellComponent, testCase)
        var screen = createTemporaryObject(displayComponent, testCase, { shell: shell })
        tryVerify(function() { return screen.browser !== null })
        var button = findChild(screen, "calibrateButton")
        mouseClick(button)
        var box = screen.messageBox
        compare(box.title, "CALIBRATE TOUCH SCREEN")
        compare(box.text, "Are you sure you want to calibrate the touch screen?")
        compare(box.buttonModel[1].name, "Calibrate")
        box.activate(box.buttonModel[1])
        compare(shell.calls, ["calibrate"])
        verify(!button.enabled)

        findChild(screen, "confirmTimer").interval = 20
        shell.calibrateAppSuccess()
        verify(button.enabled)
        compare(screen.messageBox.text, "Mouse calibration was completed. Press OK to continue.\n"
                + "Calibration will run again if not pressed within 10 seconds.")
        // Unanswered, the box goes and the calibration starts again.
        tryCompare(shell.calls, "length", 2)
        compare(shell.calls[1], "calibrate")
        verify(!button.enabled)
        tryCompare(flyoutFog, "popupCount", 0)

        // Answered, it confirms the calibration through the shell, whoever
        // is logged in.
        shell.calibrateAppSuccess()
        screen.messageBox.activate(screen.messageBox.buttonModel[0])
        compare(shell.calls[2], "confirm")
        wait(50)
        compare(shell.calls.length, 3)
    }

    function test_display_calibration_failure_data() {
        return [
            { tag: "with text", error: "exit 3", text: "Error 'exit 3' occured during calibration process. Please, contact Support." },
            { tag: "empty", error: "", text: "Error  occured during calibration process. Please, contact Support." }
        ]
    }
    function test_display_calibration_failure(data) {
        var shell = createTemporaryObject(shellComponent, testCase)
        var screen = createTemporaryObject(displayComponent, testCase, { shell: shell })
        tryVerify(function() { return screen.browser !== null })
        screen.calibrate()
        shell.calibrateAppFailed(data.error)
        compare(shell.calls[1], ["show", "Calibration Error", data.text, 1, true])
        verify(findChild(screen, "calibrateButton").enabled)
    }

    function test_display_save_waits_then_commits() {
        var shell = createTemporaryObject(shellComponent, testCase)
        var screen = createTemporaryObject(displayComponent, testCase, { shell: shell })
        tryVerify(function() { return screen.browser !== null })
        screen.browser.injectPropertyChange(ISettings.AudibleAlarm, 0)
        if (!screen.browser.edit)
            screen.browser.injectPropertyChange(ISettings.AudibleAlarm, 1)
        verify(screen.browser.edit)
        mouseClick(findChild(screen, "saveButton"))
        compare(shell.calls[0], ["show", "Please Wait", "Waiting for the settings updates to complete...", 0, true])
        tryCompare(shell.calls, "length", 2)
        compare(shell.calls[1], "hide")
        compare(settings.writtenSettings(), [ISettings.AudibleAlarm])
        verify(!screen.browser.edit)
    }

    function test_formats_preview_edit_and_save() {
        var formats = Presentation.formatsSettings
        var stored = settings.storedValue(ISettings.DateFormat)
        formats.dateFormat = 0
        var start = [formats.dateFormat, formats.timeFormat, formats.measurement]
        var panel = createTemporaryObject(formatsComponent, testCase)
        var measurement = findChild(panel, "measurementCombo")
        compare(measurement.currentIndex, formats.measurement)
        verify(!panel.edited)
        measurement.currentIndex = 1
        compare(findChild(panel, "preview2").text, formats.fromFahrenheit(90).toFixed(1) + " \u00b0C")
        measurement.currentIndex = 0
        compare(findChild(panel, "preview2").text, "90 \u00b0F")
        var next = (formats.dateFormat + 1) % formats.dateFormats.length
        findChild(panel, "dateCombo").currentIndex = next
        verify(panel.edited)
        verify(findChild(panel, "preview0").text !== "")
        mouseClick(findChild(panel, "cancelButton"))
        compare(findChild(panel, "dateCombo").currentIndex, start[0])
        verify(!panel.edited)

        findChild(panel, "dateCombo").currentIndex = next
        mouseClick(findChild(panel, "saveButton"))
        compare(formats.dateFormat, next)
        verify(!panel.edited)
        // Back to what the other tests saw.
        settings.presetSetting(ISettings.DateFormat, stored)
    }
}
