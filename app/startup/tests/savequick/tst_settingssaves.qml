import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0

// The Saves of the settings screens over the program's presenters and
// settings store, which announce every stored change as the running program
// does: each Save of several edits stores every one of them, and the screen
// then shows them with nothing left to save.
TestCase {
    id: testCase
    name: "SettingsSaves"
    when: windowShown
    visible: true
    width: 1000
    height: 700

    readonly property var settings: Presentation.settings
    // What a test changed, put back by cleanup(): setting -> stored value.
    property var restore: ({})

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
        z: 10
    }
    Component {
        id: formatsComponent
        FormatsScreen { width: 1000; height: 700 }
    }
    Component {
        id: displayComponent
        DisplaySettingsScreen { width: 1000; height: 700 }
    }
    Component {
        id: dateTimeComponent
        DateAndTimeSettingsScreen { width: 1000; height: 700 }
    }
    Component {
        id: serialComponent
        SerialPortsSettingsScreen { width: 1000; height: 700 }
    }
    Component {
        id: networkComponent
        NetworkSettingsScreen { width: 1000; height: 700 }
    }
    Component {
        id: cardsComponent
        CommunicationCardsScreen { width: 1000; height: 700 }
    }
    Component {
        id: labelsComponent
        CustomLabelsScreen { width: 1000; height: 700 }
    }

    function keep(ids) {
        var map = restore
        for (var i = 0; i < ids.length; ++i)
            if (map[ids[i]] === undefined)
                map[ids[i]] = settings.settingValue(ids[i])
        restore = map
    }
    function opened(component, panelName) {
        var screen = createTemporaryObject(component, testCase)
        tryVerify(function() { return screen[panelName] !== null && screen[panelName] !== undefined })
        return screen
    }
    function copy(map) {
        var c = {}
        for (var key in map)
            c[key] = map[key]
        return c
    }
    function keys(map) {
        var k = []
        for (var key in map)
            k.push(Number(key))
        return k
    }
    // Another option of a setting than the stored one.
    function otherOption(id) {
        var options = settings.optionsForSetting(id, [])
        var stored = settings.optionForValue(id, settings.settingValue(id), false, [])
        return (Math.max(stored, 0) + 1) % options.length
    }

    function init() {
        unit.collectWarnings()
        unit.setRole(IShellPresenter.AdminRole)
        restore = {}
    }
    function cleanup() {
        var ids = settings.inWriteOrder(keys(restore))
        for (var i = 0; i < ids.length; ++i)
            settings.setSettingValue(ids[i], restore[ids[i]])
        var warnings = unit.takeWarnings()
        unit.stopCollectingWarnings()
        compare(warnings, [], "warnings were logged")
    }

    function test_formats() {
        var formats = Presentation.formatsSettings
        keep([ISettings.DateFormat, ISettings.TimeFormat, ISettings.Measurement])
        var panel = opened(formatsComponent, "primaryPanelItem").primaryPanelItem
        var chosen = [(formats.dateFormat + 1) % formats.dateFormats.length,
                      (formats.timeFormat + 1) % formats.timeFormats.length,
                      (formats.measurement + 1) % formats.measurements.length]
        findChild(panel, "dateCombo").currentIndex = chosen[0]
        findChild(panel, "timeCombo").currentIndex = chosen[1]
        findChild(panel, "measurementCombo").currentIndex = chosen[2]
        mouseClick(findChild(panel, "saveButton"))
        compare([formats.dateFormat, formats.timeFormat, formats.measurement], chosen)
        verify(!panel.edited)
    }

    // A settings browser's Save: every pending edit reaches the store.
    function saveBrowser(screen, browser, edits, save) {
        keep(keys(edits))
        for (var key in edits)
            browser.injectPropertyChange(Number(key), edits[key])
        var pending = copy(browser.changeList)
        compare(keys(pending).sort(), keys(edits).sort(), "every edit is pending")
        save()
        for (var id in pending)
            compare(String(settings.settingValue(Number(id))), String(pending[id]), "setting " + id)
        verify(!browser.edit)
    }

    function test_display_properties() {
        var screen = opened(displayComponent, "browser")
        var edits = {}
        edits[ISettings.AudibleAlarm] = otherOption(ISettings.AudibleAlarm)
        edits[ISettings.ScreenBrightness] = otherOption(ISettings.ScreenBrightness)
        edits[ISettings.BacklightOff] = otherOption(ISettings.BacklightOff)
        edits[ISettings.AutoLogoutTimer] = otherOption(ISettings.AutoLogoutTimer)
        saveBrowser(screen, screen.browser, edits, function() {
            mouseClick(findChild(screen, "saveButton"))
            tryVerify(function() { return !screen.browser.edit })
        })
    }

    function test_date_and_time() {
        var screen = opened(dateTimeComponent, "browser")
        tryVerify(function() { return screen.browser.count === 9 })
        keep([ISettings.TimeZone, ISettings.TimeZoneCountry, ISettings.TimeZoneRegion, ISettings.TimeProtocol,
              ISettings.NetworkTimeType, ISettings.NetworkTimeDNS])
        var countries = screen.browser.model[screen.rowOfSetting[ISettings.TimeZoneCountry]].values
        screen.handleChange(ISettings.TimeZoneCountry, countries.indexOf("Asia"))
        tryVerify(function() { return screen.browser.model[screen.rowOfSetting[ISettings.TimeZoneRegion]].values
                                      .indexOf("Tokyo") >= 0 })
        var regions = screen.browser.model[screen.rowOfSetting[ISettings.TimeZoneRegion]].values
        screen.handleChange(ISettings.TimeZoneRegion, regions.indexOf("Tokyo"))
        screen.handleChange(ISettings.TimeProtocol, otherOption(ISettings.TimeProtocol))
        var pending = copy(screen.changeList)
        verify(pending[ISettings.TimeProtocol] !== undefined)
        mouseClick(findChild(screen, "saveButton"))
        compare(settings.settingValue(ISettings.TimeZone), "Asia/Tokyo")
        compare(String(settings.settingValue(ISettings.TimeProtocol)), String(pending[ISettings.TimeProtocol]))
        verify(!screen.edited)
    }

    // The time configuration row of the screen: what its combo shows.
    function shownTimeConfiguration(screen) {
        var row = screen.browser.model[screen.rowOfSetting[ISettings.NetworkTimeType]]
        return row.values[row["default"]]
    }
    function test_time_configuration_follows_protocol_data() {
        return [
            { tag: "to network", protocol: "Manual", type: "None", chosen: "Network", shown: "IP Address",
              options: ["IP Address", "DNS"], pick: "DNS" },
            { tag: "to network, address kept", protocol: "Manual", type: "None", chosen: "Network",
              shown: "IP Address", options: ["IP Address", "DNS"], pick: "" },
            { tag: "to manual", protocol: "Network", type: "DNS", chosen: "Manual", shown: "None",
              options: ["IP Address", "DNS", "None"], pick: "" }
        ]
    }
    function test_time_configuration_follows_protocol(data) {
        keep([ISettings.TimeProtocol, ISettings.NetworkTimeType])
        settings.setSettingValue(ISettings.NetworkTimeType, "IP Address")
        settings.setSettingValue(ISettings.TimeProtocol, data.protocol)
        settings.setSettingValue(ISettings.NetworkTimeType, data.type)
        compare(settings.settingValue(ISettings.NetworkTimeType), data.type)
        var screen = opened(dateTimeComponent, "browser")
        tryVerify(function() { return screen.browser.count === 9 })

        screen.handleChange(ISettings.TimeProtocol,
                            settings.optionForValue(ISettings.TimeProtocol, data.chosen, false, []))
        tryVerify(function() {
            return screen.rowVisibility[ISettings.NetworkTimeType] === (data.chosen === "Network") })
        tryVerify(function() { return shownTimeConfiguration(screen) === data.shown })
        var row = screen.browser.model[screen.rowOfSetting[ISettings.NetworkTimeType]]
        compare(row.values, data.options)
        compare(screen.changeList[ISettings.NetworkTimeType], data.shown)
        // The user's own pick is what its combo shows from then on.
        if (data.pick !== "")
            screen.handleChange(ISettings.NetworkTimeType, row.values.indexOf(data.pick))
        var shown = data.pick !== "" ? data.pick : shownTimeConfiguration(screen)
        mouseClick(findChild(screen, "saveButton"))
        verify(!screen.edited)
        compare(settings.settingValue(ISettings.TimeProtocol), data.chosen)
        compare(settings.settingValue(ISettings.NetworkTimeType), shown, "the store holds what was shown")
        compare(shownTimeConfiguration(screen), shown)
    }

    function test_serial_port() {
        // The serial ports are the service user's.
        unit.setRole(IShellPresenter.ServiceRole)
        var serial = Presentation.serialPortsSettingsPresenter
        serial.currentIndex = 1
        var panel = opened(serialComponent, "secondPanelItem").secondPanelItem
        var before = [serial.currentCommAddress, serial.currentBaudRate, serial.currentParity]
        var chosen = [before[0] === 7 ? 8 : 7, (before[1] + 1) % serial.baudRates.length,
                      (before[2] + 1) % serial.parity.length]
        panel.changed(2, String(chosen[0]))
        panel.changed(3, chosen[1])
        panel.changed(6, chosen[2])
        verify(panel.edit)
        mouseClick(panel.saveButton)
        compare([serial.currentCommAddress, serial.currentBaudRate, serial.currentParity], chosen)
        verify(!panel.edit)
        serial.currentCommAddress = before[0]
        serial.currentBaudRate = before[1]
        serial.currentParity = before[2]
        serial.currentIndex = 0
    }

    // The program reaches no interface of the unit: the live rows say so.
    function test_network_live_rows() {
        var network = Presentation.networkSettingsPresenter
        network.selectedInterface = 0
        compare(network.currentIpConfig, 0, "DHCP")
        var panel = opened(networkComponent, "secondPanelItem").secondPanelItem
        compare(findChild(panel, "statusText").text, "not connected")
        compare(findChild(panel, "ipText").text, "not connected")
    }

    function test_network_static_address() {
        var network = Presentation.networkSettingsPresenter
        network.selectedInterface = 0
        compare(network.type, 0, "an Ethernet interface")
        var panel = opened(networkComponent, "secondPanelItem").secondPanelItem
        var before = [network.currentStatus, network.currentIpConfig, network.currentIpAddr, network.currentNetMask,
                      network.currentGateway]
        var status = (before[0] + 1) % network.statuses.length
        panel.changed(0, status, null)
        panel.changed(2, 1, null)
        panel.changed(3, "192.168.7.20", null)
        panel.changed(4, "255.255.255.0", null)
        panel.changed(5, "192.168.7.1", null)
        verify(!panel.invalid)
        mouseClick(panel.saveButton)
        compare([network.currentStatus, network.currentIpConfig, network.currentIpAddr, network.currentNetMask,
                 network.currentGateway], [status, 1, "192.168.7.20", "255.255.255.0", "192.168.7.1"])
        verify(!panel.edit)
        compare(before[1], 0, "started on DHCP")
        network.currentIpConfig = 0
        network.currentIpAddr = before[2]
        network.currentNetMask = before[3]
        network.currentGateway = before[4]
        network.currentStatus = before[0]
    }

    // The net mask row judges by the presenter's rule, the one its setter
    // and the import apply: the screen, the store and an import agree.
    function test_network_mask_rule_data() {
        return [
            { tag: "a mask", mask: "255.255.255.0", taken: true },
            { tag: "every bit a host's", mask: "0.0.0.0", taken: false },
            { tag: "no bit a host's", mask: "255.255.255.255", taken: false },
            { tag: "bits apart", mask: "255.0.255.0", taken: false }
        ]
    }
    function test_network_mask_rule(data) {
        var network = Presentation.networkSettingsPresenter
        network.selectedInterface = 0
        var before = [network.currentIpConfig, network.currentIpAddr, network.currentNetMask]
        network.currentIpAddr = "192.168.7.20"
        network.currentNetMask = "255.255.0.0"
        network.currentIpConfig = 1
        try {
            var panel = opened(networkComponent, "secondPanelItem").secondPanelItem
            var editor = panel.browser.rowItem(4)
            verify(editor, "the mask row")
            editor.textEdited(editor.type, data.mask, 0, editor.value)
            compare(editor.isValid, data.taken, "the screen's verdict")
            compare(network.textRefusal("Netmask", data.mask) === "", data.taken, "the presenter's rule")
            network.currentNetMask = data.mask
            compare(network.currentNetMask, data.taken ? data.mask : "255.255.0.0", "the store's verdict")
            if (!data.taken)
                verify(unit.takeWarnings().length > 0, "the store's refusal is logged")
        } finally {
            network.currentIpConfig = before[0]
            network.currentIpAddr = before[1]
            network.currentNetMask = before[2]
        }
    }

    // The presenter gathers the card's edits and asks the card to save them
    // together.
    function test_communication_card() {
        var cards = Presentation.communicationCards
        unit.reportCommCard(0, 1, "Card A")
        var panel = opened(cardsComponent, "secondPanelItem").secondPanelItem
        tryCompare(cards, "selectedCard", 0)
        var edits = {}
        edits[5] = cards.optionsForSetting(5).indexOf("Static")
        edits[6] = "192.168.7.20"
        edits[7] = "255.255.255.0"
        edits[8] = "192.168.7.1"
        verify(edits[5] >= 0)
        for (var key in edits)
            panel.browser.injectPropertyChange(Number(key), edits[key])
        compare(keys(panel.browser.changeList).sort(), [5, 6, 7, 8])
        mouseClick(panel.saveButton)
        verify(!panel.browser.edit)
        tryVerify(function() { return unit.commCardRequest(0).address === "192.168.7.20" })
        var request = unit.commCardRequest(0)
        compare([request.mask, request.gateway], ["255.255.255.0", "192.168.7.1"])
        verify(request.mode !== 1, "no longer DHCP")
        unit.reportCommCard(0, 0, "Card A")
    }

    function test_custom_labels() {
        var labels = Presentation.customLabels
        var screen = opened(labelsComponent, "secondPanelItem")
        var pane = screen.secondPanelItem
        tryVerify(function() { return pane.browser.model.length >= 2 })
        var names = [pane.browser.model[0].name, pane.browser.model[1].name]
        pane.noteEdit(pane.browser.model[0], "Feeder A")
        pane.noteEdit(pane.browser.model[1], "Feeder B")
        mouseClick(findChild(pane, "saveButton"))
        verify(!pane.edited)
        var stored = labels.detailsModel.model()
        compare([stored[0].fieldId, stored[1].fieldId], ["Feeder A", "Feeder B"])
        var back = {}
        back[names[0]] = ""
        back[names[1]] = ""
        labels.setCustomLabels(back)
    }
}
