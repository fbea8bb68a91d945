// The status dial, as shown and while a threshold is moved:
//   xvfb-run -a build/release/bin/qml_screenshot pelmora/qml/tests/screenshots/SystemStatusControl.qml dial.png 600 300
import QtQuick 2.4
import QelSkin 1.0
import Pelmora 1.0
import "qrc:/Pelmora/Util"

Rectangle {
    width: 600
    height: 300
    color: Skin.body.color

    Row {
        anchors.centerIn: parent
        spacing: 20

        SystemStatusControl {
            topTitle: "LOAD"
            topSubTitle: "12.4 kW"
            topProgress: 0.62
            topThresholdValue: 0.5
            topCriticalRed: 0.8
            bottomTitle: "BATTERY"
            bottomSubTitle: "42 min"
            bottomProgress: 0.9
            bottomThresholdValue: 0.3
            bottomCriticalRed: 0.15
        }
        SystemStatusControl {
            id: editing
            readOnly: false
            topTitle: "LOAD"
            topProgress: 0.86
            topThresholdValue: 0.7
            topCriticalRed: 0.8
            bottomTitle: "BATTERY"
            bottomProgress: 0.2
            bottomThresholdValue: 0.3
            bottomCriticalRed: 0.15
            Component.onCompleted: {
                startEditing(true)
                topThresholdValue = 0.75
            }
        }
    }
}
