// The discharge graph as the end-of-discharge panel shows it, in the skin's
// colours:
//   xvfb-run -a build/release/bin/qml_screenshot pelmora/qml/tests/screenshots/DischargeGraph.qml graph.png 370 279
import QtQuick 2.4
import QelSkin 1.0
import Pelmora 1.0

Rectangle {
    width: 370
    height: 279
    color: Skin.body.color

    DischargeGraphSceneCpp {
        width: 370
        height: 279
        gridColor: Skin.body.text.fontColor
        lineColor: Skin.body.powerLine.lineColorHigh
        tipColor: Skin.body.text.fontColor
        tip: "End of discharge voltage"
        unitsByX: "Minutes"
        unitsByY: "Volts"
        autoScalePreffered: true
        points: [Qt.point(0, 47.5), Qt.point(5, 46.8), Qt.point(10, 46.0), Qt.point(20, 44.8),
                 Qt.point(30, 43.5), Qt.point(45, 42.0), Qt.point(60, 40.5)]
    }
}
