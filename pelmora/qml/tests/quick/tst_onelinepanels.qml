import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0

// The one-line details panel over the stand-in presenter's details model
// (a component "Input 1" with a property Voltage 480 V).
TestCase {
    id: testCase
    name: "OneLinePanels"
    when: windowShown
    visible: true
    width: 800
    height: 600

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
    }
    Component {
        id: detailsComponent
        OneLineDetailsPanel {
            width: 500
            height: 400
            componentName: "Input 1"
            detailsModel: Presentation.oneLine.detailsModel()
        }
    }

    function rowTexts(panel) {
        var list = findChild(panel, "detailsList")
        var texts = []
        for (var i = 0; i < list.count; ++i) {
            list.currentIndex = i
            texts.push(findChild(list.currentItem, "rowText").text)
        }
        return texts
    }

    function test_rows() {
        var panel = createTemporaryObject(detailsComponent, testCase)
        compare(panel.title, "Input 1 DETAILS")
        tryCompare(findChild(panel, "detailsList"), "count", 2)
        compare(rowTexts(panel), ["Input 1", "Voltage: 480 V"])
    }

    function test_rowText_data() {
        return [
            { tag: "component", component: true, name: "Breaker 3", value: "", uom: "", text: "Breaker 3" },
            { tag: "property", component: false, name: "Voltage", value: 480, uom: "V", text: "Voltage: 480 V" },
            { tag: "property without unit", component: false, name: "State", value: "Closed", uom: "",
              text: "State: Closed " }
        ]
    }
    function test_rowText(data) {
        var panel = createTemporaryObject(detailsComponent, testCase)
        compare(panel.rowText(data.component, data.name, data.value, data.uom), data.text)
    }

    function test_closeClearsTheSelection() {
        var panel = createTemporaryObject(detailsComponent, testCase)
        Presentation.oneLine.selectedItemId = "input1"
        mouseClick(findChild(panel, "closeButton"))
        compare(Presentation.oneLine.selectedItemId, undefined)
        verify(!panel.visible)
    }
}
