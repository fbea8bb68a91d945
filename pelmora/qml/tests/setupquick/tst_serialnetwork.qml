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
            signal cancel()
            onNext: ++nextCount
            onDone: ++doneCount
        }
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
        Presentation.shell.setUserRole(IShellPresenter.AdminRole)
        serial.currentIndex = 0
        serial.currentType = 0
        serial.currentBaudRate = 0
        network.selectedInterface = 0
        network.currentIpConfig = 0
        network.clearWrites()
    }

    function test_serial_rows() {
        var panel = createTemporaryObject(serialPanelComponent, testCase)
        var rows = panel.browser.model
        compare(rows.map(function(r) { return r.name }),
                ["Name", "Type", "Comm. Address", "Baud Rate", "Data Bits", "Flow Control", "Parity", "Stop Bits"])
        compare(rows[0].type, serial.name)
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

    function test_network_static_to_dhcp_clears_addresses_first() {
        network.currentIpConfig = 1
        network.currentIpAddr = "10.0.0.5"
        network.currentNetMask = "255.255.255.0"
        network.currentGateway = "10.0.0.1"
        network.clearWrites()
        var panel = createTemporaryObject(networkPanelComponent, testCase)
        compare(panel.shown, [true, true, true, true, true, true])
        choose(panel.browser, 2, 0)
        compare(panel.shown, [true, true, true, false, false, false])
        mouseClick(panel.saveButton)
        compare(network.writes(), ["ipAddr=", "netMask=", "gateway=", "ipConfig=0"])
        compare(network.currentIpConfig, 0)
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
        choose(page.browser, 2, 1)
        compare(network.writes(), ["ipConfig=1"])
        type(page.browser, 3, "192.168.1.20")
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
