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
}
