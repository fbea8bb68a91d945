// A discharge graph for a person to look at and for the scene tests: the
// voltage of a battery over the minutes of a discharge, bounds computed.
import QtQuick 2.4
import Pelmora 1.0

Rectangle {
    width: 370
    height: 279
    color: "#1E2A33"

    DischargeGraphSceneCpp {
        objectName: "graph"
        width: 370
        height: 279
        gridColor: "white"
        lineColor: "#E03C31"
        tipColor: "white"
        tip: "End of discharge voltage"
        unitsByX: "Minutes"
        unitsByY: "Volts"
        points: [Qt.point(0, 47.5), Qt.point(5, 46.8), Qt.point(10, 46.0), Qt.point(20, 44.8),
                 Qt.point(30, 43.5), Qt.point(45, 42.0), Qt.point(60, 40.5)]
    }
}
