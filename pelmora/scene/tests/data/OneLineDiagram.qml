// A one-line diagram for a person to look at and for the scene tests: every
// kind of rounded corner, the four line states, flow both ways, a diagonal
// join, and plain boxes standing in for the component symbols.
import QtQuick 2.4
import Pelmora 1.0

Rectangle {
    width: 480
    height: 320
    color: "#1E2A33"

    OneLineSceneCpp {
        id: scene
        objectName: "scene"
        anchors.fill: parent
        lineWidth: 3
        lineRadius: 20
        lineDashSize: 2
        lineSpaceSize: 4
        unknownLineColor: "#8C8C8C"
        lowLineColor: "#3A7BD5"
        normalLineColor: "#3CB043"
        highLineColor: "#E03C31"
        lowFlowColor: "#CFE0FF"
        normalFlowColor: "#D8FFD0"
        highFlowColor: "#FFD2CC"

        // Input to output: rightwards then down, then down then right.
        PowerLineCpp {
            state: 2
            powerFlow: true
            property var points: [Qt.point(80, 40), Qt.point(160, 40), Qt.point(160, 140), Qt.point(320, 140)]
        }
        // Bypass, flowing backwards: down then right, then rightwards then up.
        PowerLineCpp {
            state: 1
            powerFlow: true
            forwardFlow: false
            property var points: [Qt.point(50, 60), Qt.point(50, 280), Qt.point(350, 280), Qt.point(350, 160)]
        }
        // Battery into the main path, no flow.
        PowerLineCpp {
            state: 3
            property var points: [Qt.point(160, 190), Qt.point(160, 140)]
        }
        // A diagonal incoming segment joins straight.
        PowerLineCpp {
            state: 0
            property var points: [Qt.point(200, 60), Qt.point(260, 100), Qt.point(300, 100)]
        }
        // Rightwards then down, down then left, leftwards then up, up then right.
        PowerLineCpp {
            state: 2
            powerFlow: true
            property var points: [Qt.point(390, 30), Qt.point(460, 30), Qt.point(460, 100), Qt.point(420, 100),
                                  Qt.point(420, 60), Qt.point(440, 60)]
        }
        // Up then left, then leftwards then down.
        PowerLineCpp {
            state: 3
            powerFlow: true
            property var points: [Qt.point(470, 300), Qt.point(470, 200), Qt.point(400, 200), Qt.point(400, 250)]
        }
        // Switched off: not drawn.
        PowerLineCpp {
            state: 3
            enabled: false
            property var points: [Qt.point(200, 300), Qt.point(300, 300)]
        }
    }

    Repeater {
        model: [
            { text: "Input", x: 20, y: 20, w: 60, h: 40 },
            { text: "Output", x: 320, y: 120, w: 60, h: 40 },
            { text: "Battery", x: 130, y: 190, w: 60, h: 30 }
        ]
        Rectangle {
            x: modelData.x
            y: modelData.y
            width: modelData.w
            height: modelData.h
            color: "#2E3D48"
            border.color: "#3CB043"
            border.width: 2
            radius: 4
            Text {
                anchors.centerIn: parent
                text: modelData.text
                color: "white"
                font.pixelSize: 12
            }
        }
    }
}
