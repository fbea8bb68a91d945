import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The welcome page and the wizard's frame and pages over a presenter whose
// skips and fields each test sets.
TestCase {
    id: testCase
    name: "GettingStarted"
    when: windowShown
    visible: true
    width: 1280
    height: 800

    readonly property var wizard: Presentation.gettingStartedWizard
    readonly property var settings: Presentation.settings

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
        z: 10
    }
    Component {
        id: entryComponent
        GettingStarted { width: 1280; height: 800 }
    }
    // The entry on the window's background, as the program shows it.
    Component {
        id: shotComponent
        Rectangle {
            property alias entry: shownEntry
            width: 1280
            height: 800
            gradient: Skin.drawer.gettingStarted.gradient
            GettingStarted { id: shownEntry; anchors.fill: parent }
        }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    function choices(skipDisplay, skipLocale, skipNetwork, skipAllowed, importSupported) {
        wizard.setChoices(skipDisplay, skipLocale, skipNetwork, skipAllowed, importSupported)
    }
    function button(item, name) {
        var found = findChild(item, name)
        verify(found !== null, name)
        return found
    }
    // The entry with the wizard started.
    function startWizard() {
        var entry = createTemporaryObject(entryComponent, testCase)
        mouseClick(button(entry, "configureButton"))
        tryVerify(function() { return entry.wizard !== null && entry.wizard.pageItem !== null })
        verify(settings.useSettingsCache)
        return entry
    }
    function page(entry) {
        return entry.wizard.pageItem
    }
    function editorAt(browser, row) {
        var rows = browser.propertyBrowser ? browser.propertyBrowser : browser
        tryVerify(function() { var e = rows.rowItem(row); return e !== null && e.settled })
        return rows.rowItem(row)
    }

    // The lock is a service user's to set.
    function lock(locked) {
        var role = Presentation.shell.userRole
        Presentation.shell.setUserRole(IShellPresenter.ServiceRole)
        wizard.locked = locked
        Presentation.shell.setUserRole(role)
    }

    function init() {
        settings.useSettingsCache = false
        settings.clearAll()
        lock(false)
        wizard.setLockedMessage("")
        wizard.clearSaves()
        choices(false, false, false, true, false)
        wizard.setFields([ISettings.UnitName])
    }
    function cleanup() {
        settings.useSettingsCache = false
    }

    function test_all_skipped_saves_on_the_unit_page() {
        choices(true, true, true, true, false)
        var entry = startWizard()
        var done = createTemporaryObject(spyComponent, testCase, { target: entry, signalName: "done" })
        compare(entry.wizard.state, "UnitInformation")
        compare(entry.wizard.title, "UNIT INFORMATION")
        var next = button(page(entry), "nextButton")
        compare(next.text, "Save")
        mouseClick(next)
        compare(wizard.saves(), ["unit"])
        compare(done.count, 1)
        verify(!settings.useSettingsCache)
    }

    function test_page_order_data() {
        return [
            { tag: "nothing skipped", skips: [false, false, false],
              states: ["UnitInformation", "Locale", "DisplayInformation", "SerialSettings", "NetworkSettings"] },
            { tag: "display skipped", skips: [true, false, false],
              states: ["UnitInformation", "Locale", "SerialSettings", "NetworkSettings"] },
            { tag: "locale skipped", skips: [false, true, false],
              states: ["UnitInformation", "DisplayInformation", "SerialSettings", "NetworkSettings"] },
            { tag: "locale and display skipped", skips: [true, true, false],
              states: ["UnitInformation", "SerialSettings", "NetworkSettings"] }
        ]
    }
    function test_page_order(data) {
        choices(data.skips[0], data.skips[1], data.skips[2], true, false)
        wizard.setFields([ISettings.UnitName, ISettings.TimeFormat, ISettings.ScreenBrightness])
        var entry = startWizard()
        var seen = [entry.wizard.state]
        while (entry.wizard.state !== "NetworkSettings") {
            var before = entry.wizard.state
            var next = findChild(page(entry), "nextButton")
            verify(next !== null, before)
            mouseClick(next)
            tryVerify(function() { return entry.wizard.state !== before })
            seen.push(entry.wizard.state)
        }
        compare(seen, data.states)
        // The display page saves what the pages before it cached.
        compare(wizard.saves(), data.states.indexOf("DisplayInformation") >= 0 ? ["unit"] : [])
        mouseClick(button(page(entry), "previousButton"))
        tryCompare(entry.wizard, "state", "SerialSettings")
    }

    function test_train_data() {
        return [
            { tag: "none skipped", skips: [false, false, false],
              train: ["Unit Information", "Unit Display", "Network Settings"] },
            { tag: "display skipped", skips: [true, false, false], train: ["Unit Display", "Network Settings"] },
            { tag: "locale skipped", skips: [false, true, false], train: ["Unit Information", "Network Settings"] },
            { tag: "network skipped", skips: [false, false, true], train: ["Unit Information", "Unit Display"] },
            { tag: "all skipped", skips: [true, true, true], train: [] }
        ]
    }
    function test_train(data) {
        choices(data.skips[0], data.skips[1], data.skips[2], true, false)
        var entry = startWizard()
        compare(entry.wizard.trainModel, data.train)
    }

    function test_unit_sub_pages() {
        choices(true, true, true, true, false)
        var fields = [ISettings.UnitName, ISettings.ModelNumber, ISettings.ModelType, ISettings.SerialNumber,
                      ISettings.TagNumber, ISettings.LocationId, ISettings.KvaRating, ISettings.NominalVoltage,
                      ISettings.NominalFrequency, ISettings.Language, 130]
        wizard.setFields(fields)
        var entry = startWizard()
        var unit = page(entry)
        // Language belongs to the locale page; the program's own settings are shown.
        compare(unit.shownFields.length, 10)
        compare(unit.browser.settingsList.length, 8)
        var next = button(unit, "nextButton")
        var previous = button(unit, "previousButton")
        verify(!previous.enabled)
        compare(next.text, "Next")
        mouseClick(next)
        compare(unit.subPage, 1)
        compare(unit.browser.settingsList, [ISettings.NominalFrequency, 130])
        compare(next.text, "Save")
        verify(previous.enabled)
        mouseClick(previous)
        compare(unit.subPage, 0)
    }

    function test_cancel_drops_edits() {
        settings.presetSetting(ISettings.UnitName, "Stored")
        var entry = startWizard()
        var unit = page(entry)
        findChild(editorAt(unit.browser, 0), "lineEdit").text = "Edited"
        compare(settings.settingValue(ISettings.UnitName), "Edited")
        compare(settings.storedValue(ISettings.UnitName), "Stored")
        mouseClick(button(unit, "cancelButton"))
        verify(!settings.useSettingsCache)
        compare(settings.settingValue(ISettings.UnitName), "Stored")
        compare(settings.storedValue(ISettings.UnitName), "Stored")
        compare(wizard.saves(), [])
    }

    // Without Cancel the unit page leads back to the welcome page, dropping
    // its edits; with Cancel it has no way back of its own.
    function test_back_to_the_welcome_page_data() {
        return [
            { tag: "skip allowed", skipAllowed: true, back: false },
            { tag: "no skip", skipAllowed: false, back: true }
        ]
    }
    function test_back_to_the_welcome_page(data) {
        choices(true, true, true, data.skipAllowed, true)
        settings.presetSetting(ISettings.UnitName, "Stored")
        var entry = startWizard()
        var done = createTemporaryObject(spyComponent, testCase, { target: entry, signalName: "done" })
        var unit = page(entry)
        compare(button(unit, "cancelButton").visible, data.skipAllowed)
        compare(button(unit, "backButton").visible, data.back)
        if (!data.back)
            return
        findChild(editorAt(unit.browser, 0), "lineEdit").text = "Edited"
        mouseClick(button(unit, "backButton"))
        tryVerify(function() { return entry.wizard === null })
        verify(entry.welcome.visible)
        verify(!settings.useSettingsCache)
        compare(settings.settingValue(ISettings.UnitName), "Stored")
        compare(wizard.saves(), [])
        compare(done.count, 0)
        // The welcome page's buttons work again.
        mouseClick(button(entry, "configureButton"))
        tryVerify(function() { return entry.wizard !== null && entry.wizard.pageItem !== null })
        verify(settings.useSettingsCache)
    }

    function test_invalid_field_disables_next() {
        var entry = startWizard()
        var unit = page(entry)
        var next = button(unit, "nextButton")
        var field = findChild(editorAt(unit.browser, 0), "lineEdit")
        field.text = "bad"
        compare(wizard.invalidFields, [ISettings.UnitName])
        verify(!next.enabled)
        field.text = "good"
        compare(wizard.invalidFields, [])
        verify(next.enabled)
        compare(settings.settingValue(ISettings.UnitName), "good")
    }

    function test_locale_regions_of_the_country() {
        settings.setSettingValue(ISettings.TimeZone, "Europe/Berlin")
        choices(false, false, false, true, false)
        wizard.setFields([ISettings.TimeZoneCountry, ISettings.TimeZoneRegion])
        var entry = startWizard()
        mouseClick(button(page(entry), "nextButton"))
        tryCompare(entry.wizard, "state", "Locale")
        var locale = page(entry)
        compare(entry.wizard.title, "LOCALE INFORMATION")
        var region = locale.browser.model[1]
        verify(region.values.indexOf("Berlin") >= 0)
        verify(region.values.indexOf("New_York") < 0)
        for (var i = 0; i < region.values.length; ++i)
            verify(region.values[i].indexOf("Europe/") < 0)
        compare(region.values[region["default"]], "Berlin")
    }

    function test_locale_time_protocol_off_network() {
        wizard.setFields([ISettings.TimeProtocol, ISettings.NetworkTimeType])
        choices(false, false, false, true, false)
        var entry = startWizard()
        mouseClick(button(page(entry), "nextButton"))
        tryCompare(entry.wizard, "state", "Locale")
        var locale = page(entry)
        settings.clearWritten()
        // Option 2 of TimeProtocol is not the network protocol.
        findChild(editorAt(locale.browser, 0), "combo").currentIndex = 2
        var ids = settings.writtenSettings()
        var values = settings.writtenValues()
        compare(ids[ids.length - 1], ISettings.NetworkTimeType)
        compare(values[values.length - 1], settings.valueForOption(ISettings.NetworkTimeType, 2, []))
    }

    function test_welcome_texts_data() {
        return [
            { tag: "three steps", skips: [false, false, false], importSupported: false,
              intro: "Configuring the Pelmo display is fast, just complete 3 steps.",
              steps: ["1. Unit Information", "2. Display Information", "3. Network Settings"] },
            { tag: "display skipped", skips: [true, false, false], importSupported: false,
              intro: "Configuring the Pelmo display is fast, just complete 2 steps.",
              steps: ["1. Display Information", "2. Network Settings"] },
            { tag: "nothing to do", skips: [true, true, true], importSupported: false, intro: "", steps: [] },
            { tag: "import offered", skips: [true, true, true], importSupported: true,
              intro: "Either Configure the System or Import a configuration to proceed.", steps: [] }
        ]
    }
    function test_welcome_texts(data) {
        choices(data.skips[0], data.skips[1], data.skips[2], true, data.importSupported)
        var entry = createTemporaryObject(entryComponent, testCase)
        compare(button(entry, "introText").text, data.intro)
        var steps = []
        for (var i = 0; i < 3; ++i) {
            var step = findChild(entry, "step" + i)
            if (step)
                steps.push(step.text)
        }
        compare(steps, data.steps)
        compare(button(entry, "importButton").visible, data.importSupported)
    }

    function test_welcome_locked() {
        choices(false, false, false, true, true)
        settings.presetSetting(ISettings.LocationId, "Hall 4")
        settings.presetSetting(ISettings.TagNumber, "")
        var entry = createTemporaryObject(entryComponent, testCase)
        var names = ["importButton", "skipButton", "configureButton"]
        for (var i = 0; i < names.length; ++i)
            verify(button(entry, names[i]).enabled)
        // Below the service role the lock stays as it is.
        ignoreWarning("writing the getting started wizard's lock refused: it needs the service role")
        wizard.locked = true
        verify(!wizard.locked)
        lock(true)
        compare(button(entry, "lockedText").text, "The Pelmo display is currently locked.\nPlease contact customer service")
        verify(button(entry, "lockedColumn").visible)
        verify(!button(entry, "stepsColumn").visible)
        verify(button(entry, "siteText").visible)
        verify(!button(entry, "tagText").visible)
        for (i = 0; i < names.length; ++i)
            verify(!button(entry, names[i]).enabled, names[i])
        wizard.setLockedMessage("Service in progress")
        compare(button(entry, "lockedText").text, "Service in progress")
    }

    function test_welcome_buttons() {
        choices(false, false, false, true, true)
        var entry = createTemporaryObject(entryComponent, testCase)
        var skipped = createTemporaryObject(spyComponent, testCase, { target: entry, signalName: "skipped" })
        var imported = createTemporaryObject(spyComponent, testCase, { target: entry, signalName: "importConfig" })
        mouseClick(button(entry, "importButton"))
        compare(imported.count, 1)
        verify(!entry.welcome.visible)
        verify(!settings.useSettingsCache)
        entry = createTemporaryObject(entryComponent, testCase)
        skipped.target = entry
        mouseClick(button(entry, "skipButton"))
        compare(skipped.count, 1)
    }

    // The welcome page shows the ratings the unit has, and no bare " kVA"
    // for one it does not know.
    function test_welcome_ratings_data() {
        return [
            { tag: "known", rating: "225", capacity: "200",
              texts: ["Name Plate Rating: 225 kVA", "Configured Capacity: 200 kVA"] },
            { tag: "capacity unknown", rating: "225", capacity: "", texts: ["Name Plate Rating: 225 kVA", ""] },
            { tag: "unknown", rating: "", capacity: "", texts: ["", ""] }
        ]
    }
    function test_welcome_ratings(data) {
        var entry = createTemporaryObject(entryComponent, testCase)
        // The stand-in presentation's About presenter knows no rating.
        if (data.rating !== "" || data.capacity !== "") {
            var about = createTemporaryQmlObject("import QtQuick 2.4; QtObject { property string namePlateRating; "
                                                 + "property string configuredCapacity }", testCase)
            about.namePlateRating = data.rating
            about.configuredCapacity = data.capacity
            entry.welcome.about = about
        }
        var shown = []
        for (var name of ["ratingText", "capacityText"]) {
            var line = findChild(entry.welcome, name)
            verify(line !== null, name)
            shown.push(line.visible ? line.text : "")
        }
        compare(shown, data.texts)
    }

    function test_screenshots() {
        if (screenshotDir === "")
            skip("VCE_SCREENSHOT_DIR is not set")
        choices(true, true, true, false, true)
        settings.presetSetting(ISettings.ModelNumber, "QS15XX")
        settings.presetSetting(ISettings.ModelType, "Telsaro QUESSA")
        settings.presetSetting(ISettings.KvaRating, 150)
        settings.presetSetting(ISettings.KvaCapacity, 150)
        var shot = createTemporaryObject(shotComponent, testCase)
        var entry = shot.entry
        wait(200)
        grabImage(shot).save(screenshotDir + "/gsw-welcome.png")
        wizard.setFields([ISettings.ModelNumber, ISettings.UnitName, ISettings.ModelType])
        mouseClick(button(entry, "configureButton"))
        tryVerify(function() { return entry.wizard !== null && entry.wizard.pageItem !== null })
        wait(300)
        grabImage(shot).save(screenshotDir + "/gsw-unit-information.png")
    }
}
