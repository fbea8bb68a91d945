import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The serial-port and network panels, their wizard pages and screens.
TestCase {
    id: testCase
    name: "SerialNetwork"
    when: windowShown
    visible: true
    width: 1000
    height: 600

    readonly property var serial: Presentation.serialPortsSettingsPresenter
    readonly property var network: Presentation.networkSettingsPresenter

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
        z: 10
    }
    // Stands in for the wizard frame the pages report to.
    Component {
        id: frameComponent
        Item {
            property string title
            property int nextCount: 0
            property int doneCount: 0
            signal next()
            signal back()
            signal done()
            // The wizard frame's save: on, unless refused.
            function saveNetworkSettings(after) {
                if (Presentation.gettingStartedWizard.saveNetworkSettings() !== false)
                    after()
            }
            signal cancel()
            onNext: ++nextCount
            onDone: ++doneCount
        }
    }
    Component {
        id: serialListComponent
        SerialPortsListPanel { width: 500; height: 600 }
    }
    Component {
        id: networkListComponent
        NetworkListPanel { width: 500; height: 600 }
    }
    Component {
        id: serialPanelComponent
        SerialPortSettingsPanel { width: 500; height: 600 }
    }
    Component {
        id: networkPanelComponent
        NetworkSettingsPanel { width: 500; height: 600 }
    }
    Component {
        id: serialPageComponent
        SerialPortSettingsGsw { width: 1000; height: 600 }
    }
    Component {
        id: networkPageComponent
        NetworkSettingsGsw { width: 1000; height: 600 }
    }
    Component {
        id: backgroundComponent
        Rectangle { width: 1000; height: 600; color: Skin.body.color }
    }
    property var managerComponent: Qt.createComponent("qrc:/Pelmora/Screens/ScreenManager.qml")

    // The editor of a row, once it takes edits.
    function editorAt(browser, row) {
        tryVerify(function() { var e = browser.rowItem(row); return e !== null && e.settled })
        return browser.rowItem(row)
    }
    function choose(browser, row, index) {
        findChild(editorAt(browser, row), "combo").currentIndex = index
    }
    function type(browser, row, text) {
        findChild(editorAt(browser, row), "lineEdit").text = text
    }

    function init() {
        // The serial ports are the service user's (and the network settings
        // the administrator's and above).
        Presentation.shell.setUserRole(IShellPresenter.ServiceRole)
        serial.currentIndex = 0
        serial.currentType = 0
        serial.currentBaudRate = 0
        network.selectedInterface = 0
        network.currentIpConfig = 0
        network.currentIpAddr = ""
        network.currentNetMask = ""
        network.currentGateway = ""
        network.clearWrites()
    }
    // A static interface, as Static takes one: with an address and a mask.
    function makeStatic() {
        network.currentIpAddr = "10.0.0.5"
        network.currentNetMask = "255.255.255.0"
        network.currentIpConfig = 1
        compare(network.currentIpConfig, 1)
    }

    function test_serial_rows() {
        var panel = createTemporaryObject(serialPanelComponent, testCase)
        var rows = panel.browser.model
        compare(rows.map(function(r) { return r.name }),
                ["Name", "Type", "Comm. Address", "Baud Rate", "Data Bits", "Flow Control", "Parity", "Stop Bits"])
        compare(rows[0].value, serial.name)
        compare(rows[1].values, serial.optionsForValues(serial.types))
        compare(rows[2].minimum, 1)
        compare(rows[2].maximum, 255)
    }

    function test_serial_panel_comm_address_after_save() {
        var panel = createTemporaryObject(serialPanelComponent, testCase)
        verify(!editorAt(panel.browser, 2).enabled)
        choose(panel.browser, 1, 1)
        verify(panel.edit)
        verify(panel.saveButton.enabled)
        // Still the stored type's answer until Save.
        verify(!editorAt(panel.browser, 2).enabled)
        mouseClick(panel.saveButton)
        compare(serial.currentType, 1)
        verify(!panel.edit)
        verify(editorAt(panel.browser, 2).enabled)
    }

    function test_serial_page_comm_address_at_once() {
        var frame = createTemporaryObject(frameComponent, testCase)
        var page = createTemporaryObject(serialPageComponent, testCase, { panel: frame })
        compare(frame.title, "SERIAL PORT SETTINGS")
        verify(!editorAt(page.browser, 2).enabled)
        choose(page.browser, 1, 1)
        compare(serial.currentType, 1)
        verify(editorAt(page.browser, 2).enabled)
        // Addresses out of 1 to 255 are refused and not written.
        var before = serial.currentCommAddress
        type(page.browser, 2, "256")
        compare(serial.currentCommAddress, before)
        type(page.browser, 2, "17")
        compare(serial.currentCommAddress, 17)
    }

    function test_serial_edit_back_leaves_save_disabled() {
        var panel = createTemporaryObject(serialPanelComponent, testCase)
        var shown = panel.browser.model[3]["default"]
        choose(panel.browser, 3, shown + 1)
        verify(panel.saveButton.enabled)
        choose(panel.browser, 3, shown)
        verify(!panel.edit)
        verify(!panel.saveButton.enabled)
        verify(!panel.cancelButton.enabled)
    }

    function test_serial_new_port_discards_edits() {
        var panel = createTemporaryObject(serialPanelComponent, testCase)
        choose(panel.browser, 3, 2)
        verify(panel.edit)
        serial.currentIndex = 1
        verify(!panel.edit)
        compare(panel.cache.length, 0)
        serial.currentIndex = 0
        compare(serial.currentBaudRate, 0)
    }

    // A static interface keeps its address and mask: a switch to DHCP
    // writes the method first, then clears them.
    function test_network_static_to_dhcp_clears_addresses() {
        makeStatic()
        network.currentGateway = "10.0.0.1"
        network.clearWrites()
        var panel = createTemporaryObject(networkPanelComponent, testCase)
        compare(panel.shown, [true, true, true, true, true, true])
        choose(panel.browser, 2, 0)
        compare(panel.shown, [true, true, true, false, false, false])
        mouseClick(panel.saveButton)
        compare(network.writes(), ["ipConfig=0", "ipAddr=", "netMask=", "gateway="])
        compare(network.currentIpConfig, 0)
        compare(network.currentGateway, "")
        ignoreWarning(/refused Static: a static interface needs an address and a mask/)
        network.currentIpConfig = 1
        compare(network.currentIpConfig, 0)
    }

    // Static needs an address and a mask: without one Save waits and says
    // why, and the presenter would refuse it anyway.
    function test_network_static_needs_address_and_mask_data() {
        return [
            { tag: "empty address", address: "", mask: "255.255.255.0" },
            { tag: "empty mask", address: "10.0.0.7", mask: "" },
            { tag: "both empty", address: "", mask: "" }
        ]
    }
    function test_network_static_needs_address_and_mask(data) {
        var panel = createTemporaryObject(networkPanelComponent, testCase)
        var hint = findChild(panel, "staticHint")
        verify(!hint.visible)
        choose(panel.browser, 2, 1)
        type(panel.browser, 3, data.address)
        type(panel.browser, 4, data.mask)
        type(panel.browser, 5, "10.0.0.1")
        verify(panel.edit)
        verify(!panel.saveButton.enabled)
        verify(hint.visible)
        compare(hint.text, "A static address needs an IP address and a net mask.")
        mouseClick(panel.saveButton)
        compare(network.writes(), [])
        ignoreWarning(/refused Static: a static interface needs an address and a mask/)
        network.currentIpConfig = 1
        compare(network.currentIpConfig, 0)
        type(panel.browser, 3, "10.0.0.7")
        type(panel.browser, 4, "255.255.255.0")
        verify(!hint.visible)
        verify(panel.saveButton.enabled)
        mouseClick(panel.saveButton)
        compare(network.currentIpConfig, 1)
        compare(network.currentIpAddr, "10.0.0.7")
        network.currentIpConfig = 0
    }

    // After a reset the lists still follow the presenters' selection.
    function test_lists_follow_selection_after_reset_data() {
        return [
            { tag: "serial", component: serialListComponent, property: "currentIndex", other: 1 },
            { tag: "network", component: networkListComponent, property: "selectedInterface", other: 2 }
        ]
    }
    function test_lists_follow_selection_after_reset(data) {
        var presenter = data.tag === "serial" ? serial : network
        var panel = createTemporaryObject(data.component, testCase)
        tryVerify(function() { return panel.grid.listView.itemAtIndex(1) !== null })
        mouseClick(panel.grid.listView.itemAtIndex(1))
        compare(presenter[data.property], 1)
        compare(panel.grid.currentIndex, 1)
        presenter[data.property] = data.other
        compare(panel.grid.currentIndex, data.other)
        panel.resetPanel()
        compare(presenter[data.property], 0)
        compare(panel.grid.currentIndex, 0)
        presenter[data.property] = data.other
        compare(panel.grid.currentIndex, data.other)
    }

    // A port labelled like an editor kind still shows its label as text.
    function test_serial_label_shown_as_text_data() {
        return [
            { tag: "text", label: "text" },
            { tag: "combo", label: "combo" },
            { tag: "ipv4", label: "ipv4" },
            { tag: "date", label: "date" }
        ]
    }
    function test_serial_label_shown_as_text(data) {
        Settings.setCustomLabels("Serial Ports", { "ttyO1": data.label })
        compare(serial.name, data.label)
        var panel = createTemporaryObject(serialPanelComponent, testCase)
        var editor = editorAt(panel.browser, 0)
        var shown = findChild(editor, "fixedText")
        verify(shown !== null)
        compare(shown.text, data.label)
        compare(findChild(editor, "lineEdit"), null)
        compare(findChild(editor, "combo"), null)
        compare(findChild(editor, "calendar"), null)
        Settings.setCustomLabels("Serial Ports", { "ttyO1": "" })
        compare(serial.name, "ttyO1")
    }

    // An editor with an invalid entry keeps showing what was typed, marked
    // with why (the limits, or the rule's reason), and holds Save back, even with valid edits cached before;
    // Cancel stays offered.
    function test_save_disabled_while_invalid_data() {
        return [
            { tag: "serial address", network: false, row: 2, valid: "17", invalid: "300", hint: "1 to 255" },
            { tag: "network address", network: true, row: 3, valid: "10.0.0.9", invalid: "10.0.0", hint: "is not an IPv4 address" },
            { tag: "network address octet", network: true, row: 3, valid: "10.0.0.9", invalid: "300.1.1.1",
              hint: "is not an IPv4 address" },
            { tag: "network mask", network: true, row: 4, valid: "255.255.0.0", invalid: "255.0.255.0",
              hint: "is not a network mask" },
            { tag: "bit rate", network: true, can: true, row: 1, valid: "500000", invalid: "1000001",
              hint: "0 to 1000000" }
        ]
    }
    function test_save_disabled_while_invalid(data) {
        serial.currentType = 1
        makeStatic()
        if (data.can)
            network.selectedInterface = 2
        network.clearWrites()
        var panel = createTemporaryObject(data.network ? networkPanelComponent : serialPanelComponent, testCase)
        var editor = editorAt(panel.browser, data.row)
        verify(editor.enabled)
        type(panel.browser, data.row, data.valid)
        verify(panel.saveButton.enabled)
        type(panel.browser, data.row, data.invalid)
        verify(!editor.isValid)
        var field = findChild(editor, "lineEdit")
        compare(field.textEdit.text, data.invalid)
        verify(Qt.colorEqual(field.textEdit.color, field.invalidFontColor))
        compare(findChild(field, "invalidHint").text, data.hint)
        verify(findChild(field, "invalidHint").visible)
        verify(!panel.saveButton.enabled)
        verify(panel.cancelButton.enabled)
        mouseClick(panel.saveButton)
        if (data.network)
            compare(network.writes(), [])
        type(panel.browser, data.row, data.valid)
        verify(editor.isValid)
        verify(panel.saveButton.enabled)
        mouseClick(panel.cancelButton)
        verify(!panel.saveButton.enabled)
        verify(!panel.cancelButton.enabled)
        network.currentBitrate = 125000
    }

    // The keyboard's "Next Field" passes over the read-only MAC row.
    function test_next_field_skips_read_only_mac() {
        makeStatic()
        var panel = createTemporaryObject(networkPanelComponent, testCase)
        var mac = findChild(editorAt(panel.browser, 1), "lineEdit")
        var address = findChild(editorAt(panel.browser, 3), "lineEdit")
        var gateway = findChild(editorAt(panel.browser, 5), "lineEdit")
        verify(mac.readOnly)
        tryVerify(function() { return gateway.nextField !== null })
        var input = gateway.openKeyboard()
        verify(input !== null)
        verify(input.nextFieldButtonVisible)
        input.nextFieldClicked()
        compare(mac.keyboard, null)
        compare(address.keyboard, input)
        compare(input.target, address)
        compare(input.type, "ipv4")
        input.hide()
    }

    // A method changed and changed back is no change; only a switch to
    // DHCP clears the stored static values.
    function test_network_method_round_trip_keeps_addresses() {
        makeStatic()
        network.currentGateway = "10.0.0.1"
        network.clearWrites()
        var panel = createTemporaryObject(networkPanelComponent, testCase)
        choose(panel.browser, 2, 0)
        choose(panel.browser, 2, 1)
        verify(!panel.edit)
        verify(!panel.saveButton.enabled)
        compare(panel.shown, [true, true, true, true, true, true])
        choose(panel.browser, 0, 1)
        mouseClick(panel.saveButton)
        compare(network.writes(), ["status=1", "ipConfig=1"])
        compare(network.currentIpAddr, "10.0.0.5")
        compare(network.currentNetMask, "255.255.255.0")
        compare(network.currentGateway, "10.0.0.1")
        network.currentStatus = 0
    }

    function test_network_dhcp_to_static_keeps_gateway() {
        network.currentGateway = "10.0.0.1"
        network.clearWrites()
        var panel = createTemporaryObject(networkPanelComponent, testCase)
        choose(panel.browser, 2, 1)
        type(panel.browser, 3, "10.0.0.7")
        type(panel.browser, 4, "255.255.255.0")
        mouseClick(panel.saveButton)
        compare(network.writes(), ["ipAddr=10.0.0.7", "netMask=255.255.255.0", "ipConfig=1"])
        compare(network.currentGateway, "10.0.0.1")
        compare(network.currentIpAddr, "10.0.0.7")
    }

    function test_network_save_without_method_change_announces_method() {
        var panel = createTemporaryObject(networkPanelComponent, testCase)
        choose(panel.browser, 0, 1)
        mouseClick(panel.saveButton)
        compare(network.writes(), ["status=1", "ipConfig=0"])
    }

    function test_network_bit_rate_limit_data() {
        return [
            { tag: "panel", page: false },
            { tag: "wizard page", page: true }
        ]
    }
    function test_network_bit_rate_limit(data) {
        network.selectedInterface = 2
        var frame = createTemporaryObject(frameComponent, testCase)
        var item = data.page ? createTemporaryObject(networkPageComponent, testCase, { panel: frame })
                             : createTemporaryObject(networkPanelComponent, testCase)
        if (data.page)
            network.selectedInterface = 2
        compare(item.browser.model.length, 2)
        var editor = editorAt(item.browser, 1)
        type(item.browser, 1, "1000001")
        verify(!editor.isValid)
        compare(network.writes(), [])
        if (!data.page)
            compare(item.edit, false)
        type(item.browser, 1, "1000000")
        if (data.page) {
            compare(network.writes(), ["bitrate=1000000"])
        } else {
            verify(item.edit)
            mouseClick(item.saveButton)
            compare(network.writes(), ["bitrate=1000000"])
        }
        compare(network.currentBitrate, 1000000)
        network.currentBitrate = 125000
    }

    function test_network_roles_data() {
        return [
            { tag: "observer", role: IShellPresenter.ObserverRole, edits: false },
            { tag: "operator", role: IShellPresenter.OperatorRole, edits: false },
            { tag: "admin", role: IShellPresenter.AdminRole, edits: true },
            { tag: "service", role: IShellPresenter.ServiceRole, edits: true }
        ]
    }
    function test_network_roles(data) {
        Presentation.shell.setUserRole(data.role)
        var panel = createTemporaryObject(networkPanelComponent, testCase)
        compare(editorAt(panel.browser, 0).enabled, data.edits)
        compare(editorAt(panel.browser, 2).enabled, data.edits)
        compare(panel.saveButton.visible, data.edits)
        compare(panel.browser.model[2]["default"], network.currentIpConfig)
    }

    // No live source tells the interface's state or the address DHCP gave
    // it: the information rows say "not connected" rather than nothing.
    function test_network_live_rows_data() {
        return [
            { tag: "panel", page: false },
            { tag: "wizard page", page: true }
        ]
    }
    function test_network_live_rows(data) {
        var frame = createTemporaryObject(frameComponent, testCase)
        var item = data.page ? createTemporaryObject(networkPageComponent, testCase, { panel: frame })
                             : createTemporaryObject(networkPanelComponent, testCase)
        compare(network.currentIpConfig, 0, "DHCP")
        var status = findChild(item, "statusText")
        var address = findChild(item, "ipText")
        compare(status.text, "not connected")
        verify(address.parent.visible, "the address row shows under DHCP")
        compare(address.text, "not connected")
    }

    function test_network_new_selection_discards_edits() {
        var panel = createTemporaryObject(networkPanelComponent, testCase)
        choose(panel.browser, 0, 1)
        verify(panel.edit)
        network.selectedInterface = 1
        verify(!panel.edit)
        network.selectedInterface = 0
        compare(network.writes(), [])
    }

    function test_network_page_writes_at_once() {
        var frame = createTemporaryObject(frameComponent, testCase)
        var page = createTemporaryObject(networkPageComponent, testCase, { panel: frame })
        compare(frame.title, "NETWORK SETTINGS")
        compare(network.selectedInterface, 0)
        // Static waits for its address and mask.
        ignoreWarning(/refused Static: a static interface needs an address and a mask/)
        choose(page.browser, 2, 1)
        compare(network.currentIpConfig, 0)
        verify(findChild(page, "staticHint").visible)
        ignoreWarning(/refused Static: a static interface needs an address and a mask/)
        type(page.browser, 3, "192.168.1.20")
        compare(network.currentIpConfig, 0)
        type(page.browser, 4, "255.255.255.0")
        compare(network.currentIpConfig, 1)
        verify(!findChild(page, "staticHint").visible)
        compare(network.writes(), ["ipConfig=1", "ipAddr=192.168.1.20", "ipConfig=1", "netMask=255.255.255.0",
                                   "ipConfig=1"])
        compare(network.currentIpAddr, "192.168.1.20")
        mouseClick(findChild(page, "doneButton"))
        compare(Presentation.gettingStartedWizard.saves(), ["network"])
        compare(frame.doneCount, 1)
        Presentation.gettingStartedWizard.clearSaves()
    }

    function test_screens_from_the_manager_data() {
        return [
            { tag: "serial", screen: IShellPresenter.SerialPortSettings, titles: ["SERIAL PORTS", "SERIAL PORT SETTINGS"],
              shot: "serial-port-settings.png" },
            { tag: "network", screen: IShellPresenter.NetworkSettings,
              titles: ["Network Interface", "Network Interface SETTINGS"], shot: "network-settings.png" }
        ]
    }
    function test_screens_from_the_manager(data) {
        Presentation.shell.setSupportedScreens([IShellPresenter.StatusLanding, IShellPresenter.SerialPortSettings,
                                                IShellPresenter.NetworkSettings])
        var background = createTemporaryObject(backgroundComponent, testCase)
        var manager = createTemporaryObject(managerComponent, background, { width: 1000, height: 600 })
        Presentation.shell.currentScreen = data.screen
        tryVerify(function() { return manager.currentScreenEnum === data.screen })
        var screen = manager.currentScreen
        verify(screen.screenName === undefined)
        tryVerify(function() { return screen.primaryPanelItem !== null && screen.secondPanelItem !== null })
        compare(screen.primaryPanelItem.title, data.titles[0])
        compare(screen.secondPanelItem.title, data.titles[1])
        if (screenshotDir !== "") {
            wait(200)
            var image = grabImage(background)
            image.save(screenshotDir + "/" + data.shot)
        }
        Presentation.shell.currentScreen = IShellPresenter.StatusLanding
    }
}
