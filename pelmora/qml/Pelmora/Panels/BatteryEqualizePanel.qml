import QtQuick 2.4
import QelSkin 1.0
import Pelmora 1.0

// An equalize charge started and stopped by hand.
BatteryOperationPanel {
    title: qsTr("BATTERY EQUALIZE") + Presentation.translationToken
    statusLabel: qsTr("Equalize Charge Status") + Presentation.translationToken
    statusProperty: "manualEqualizerStatus"
    commandLabel: qsTr("Equalize Charge") + Presentation.translationToken
    startProperty: "manualEqualizerStart"
    startText: qsTr("Start Charge") + Presentation.translationToken
    stopText: qsTr("Stop Charge") + Presentation.translationToken
    detailsHeader: qsTr("EQUALIZE CHARGE DETAILS") + Presentation.translationToken
    detailsProperty: "equalizeDetails"
    footnoteSize: Skin.body.text.fontSize - 2
    footnote: qsTr("Warning - Frequent equalization charging may reduce battery life. Refer to battery manufacturer's data for recommendations.")
              + Presentation.translationToken
}
