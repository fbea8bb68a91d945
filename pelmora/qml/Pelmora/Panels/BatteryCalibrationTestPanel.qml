import QtQuick 2.4
import Pelmora 1.0

// The calibrated battery test.
BatteryOperationPanel {
    title: qsTr("Calibrated Battery Test") + Presentation.translationToken
    statusLabel: qsTr("Calibrated Battery Test Status") + Presentation.translationToken
    statusProperty: "calibratedTestStatus"
    commandLabel: qsTr("Calibrated Battery Test") + Presentation.translationToken
    startProperty: "calibratedTestStart"
    startText: qsTr("Start Test") + Presentation.translationToken
    stopText: qsTr("Stop Test") + Presentation.translationToken
}
