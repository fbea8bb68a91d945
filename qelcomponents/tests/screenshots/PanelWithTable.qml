import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0

// A panel with a sorted table and a property browser, as the screens use them:
//   xvfb-run -a build/release/bin/qml_screenshot qelcomponents/tests/screenshots/PanelWithTable.qml panel.png 1000 560
Rectangle {
    width: 1000
    height: 560
    color: Skin.body.color

    TreeDataModel {
        id: breakers
    }
    function fill() {
        breakers.initModel(
            [{ name: "name", type: "text" }, { name: "rating", type: "text" }, { name: "load", type: "text" },
             { name: "notes", type: "text" }],
            [{ name: "CB 1-1", rating: "20 A", load: "12.4 A", notes: "Server rack A, upper feed" },
             { name: "CB 1-2", rating: "32 A", load: "30.9 A", notes: "Cooling unit 2" },
             { name: "CB 1-3", rating: "16 A", load: "0.0 A", notes: "Spare" },
             { name: "CB 2-1", rating: "20 A", load: "8.1 A", notes: "Lighting, second floor east wing" },
             { name: "CB 2-2", rating: "63 A", load: "41.7 A", notes: "UPS bypass" }],
            ["Breaker", "Rating", "Load", "Notes"])
    }

    Panel {
        x: 20
        y: 20
        width: 960
        height: 520
        title: "Panel board 1A"
        closeButtonVisible: true
        configureButtonVisible: true

        TableGrid {
            id: table
            x: 10
            y: 10
            width: 520
            height: 300
            model: breakers
            sectionSizes: [90, 70, 80, -1]
            delegate: TableDelegate { clippedRowSelectionEnabled: true }
            sortingAscending: true
            sortingColumn: 3
        }
        PropertyBrowser {
            x: 550
            y: 10
            width: 400
            height: 480
            propertyColumnWidth: 170
            headerModel: ["Setting", "Value"]
            delegate: PropertyEditor {}
            model: [
                { name: "Label", type: "text", "default": "CB 1-2" },
                { name: "Rating", type: "int", "default": 32, minimum: 1, maximum: 250, suffix: " A" },
                { name: "Address", type: "ipv4", "default": "10.0.0.17" },
                { name: "Mode", type: "combo", values: ["Monitor", "Alarm"], "default": 1 },
                { name: "Trip", type: "switch", values: ["Off", "On"], "default": 1 },
                { name: "Threshold", type: "slider", minimum: 0, maximum: 100, "default": 80, params: "% of rating" },
                { name: "Serial", type: "text", params: "readOnly", "default": "VX-220-0042" }
            ]
        }
    }
    FlyoutFog {
        id: flyoutFog
    }
    Component.onCompleted: {
        fill()
        table.updateSorting()
        table.currentIndex = 3
    }
}
