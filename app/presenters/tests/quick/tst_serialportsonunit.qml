import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0

// The serial-port screens on the program's presenter: the unit's four
// ports, each of whose types takes a communication address.
TestCase {
    id: testCase
    name: "SerialPortsOnUnit"
    when: windowShown
    visible: true
    width: 1000
    height: 600

    readonly property var serial: Presentation.serialPortsSettingsPresenter

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
        z: 10
    }
    // Stands in for the wizard frame the page reports to.
    Component {
        id: frameComponent
        Item {
            property string title
            signal next()
            signal back()
            signal done()
            signal cancel()
        }
    }
    Component {
        id: pageComponent
        SerialPortSettingsGsw { width: 1000; height: 600 }
    }
    Component {
        id: panelComponent
        SerialPortSettingsPanel { width: 500; height: 600 }
    }

    // The serial ports are the service user's.
    function init() {
        Presentation.shell.setUserRole(IShellPresenter.ServiceRole)
    }
    function editorAt(browser, row) {
        tryVerify(function() { var e = browser.rowItem(row); return e !== null && e.settled })
        return browser.rowItem(row)
    }

    function test_wizard_page_offers_the_address_for_every_type() {
        var frame = createTemporaryObject(frameComponent, testCase)
        var page = createTemporaryObject(pageComponent, testCase, { panel: frame })
        tryCompare(page.grid, "count", 4)
        compare(serial.types, ["RS-485", "RS-232"])
        for (var type = 0; type < 2; ++type) {
            findChild(editorAt(page.browser, 1), "combo").currentIndex = type
            compare(serial.currentType, type)
            verify(serial.commAddressAllowed)
            verify(editorAt(page.browser, 2).enabled, "type " + type)
        }
    }

    // The fourth port's address starts at 2: the panel shows the range,
    // holds Save back below it, and keeps what it saves.
    function test_fourth_port_address_data() {
        return [
            { tag: "0", address: "0", valid: false },
            { tag: "1", address: "1", valid: false },
            { tag: "2", address: "2", valid: true },
            { tag: "255", address: "255", valid: true }
        ]
    }
    function test_fourth_port_address(data) {
        serial.currentIndex = 3
        compare(serial.name, "ttyO4")
        var panel = createTemporaryObject(panelComponent, testCase)
        compare(panel.browser.model[2].minimum, 2)
        compare(panel.browser.model[2].maximum, 255)
        var before = serial.currentCommAddress
        var editor = editorAt(panel.browser, 2)
        var field = findChild(editor, "lineEdit")
        field.text = data.address
        compare(editor.isValid, data.valid)
        compare(field.textEdit.text, data.address)
        compare(findChild(field, "invalidHint").visible, !data.valid)
        compare(findChild(field, "invalidHint").text, "2 to 255")
        compare(panel.saveButton.enabled, data.valid && Number(data.address) !== before)
        mouseClick(panel.saveButton)
        compare(serial.currentCommAddress, data.valid ? Number(data.address) : before)
        // The presenter refuses the same, whatever writes it.
        ignoreWarning(/refused communication address 1 outside 2 to 255/)
        serial.currentCommAddress = 1
        compare(serial.currentCommAddress, data.valid ? Number(data.address) : before)
        serial.currentIndex = 0
    }
}
