import QtQuick 2.4
import Pelmora 1.0

// A battery test started and stopped by hand.
BatteryOperationPanel {
    title: qsTr("MANUAL BATTERY TEST") + Presentation.translationToken
    statusLabel: qsTr("Manual Battery Test Status") + Presentation.translationToken
    statusProperty: "manualTestStatus"
    commandLabel: qsTr("Manual Battery Test") + Presentation.translationToken
    startProperty: "manualTestStart"
    enabledProperty: "manualCommandsEnabled"
    startText: qsTr("Start Test") + Presentation.translationToken
    stopText: qsTr("Stop Test") + Presentation.translationToken
    detailsHeader: qsTr("MANUAL BATTERY TEST DETAILS") + Presentation.translationToken
    detailsProperty: "manualDetails"
    footnote: qsTr("UPS will inhibit battery test if batteries are not adequately charged.\nAllow time for batteries to fully recharge.")
              + Presentation.translationToken
}
