// The alarm thresholds with one being edited:
//   xvfb-run -a build/release/bin/qml_screenshot pelmora/qml/tests/screenshots/Thresholds.qml thresholds.png
import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import "qrc:/Pelmora/Panels"

Rectangle {
    width: Skin.body.width
    height: Skin.body.height
    color: Skin.body.color

    QtObject {
        id: standIn
        property var thresholdListModel: Presentation.shell.tableOf([["Ambient Temperature", "40 \u2103"],
                                                                      ["Battery Temperature", "35 \u2103"],
                                                                      ["Output Load", "90 %"]])
        property int selectedThreshold: 0
        property string selectedName: "Ambient Temperature"
        property string selectedActualValue: "24"
        property int selectedThresholdValue: 40
        property string selectedThresholdValueString: "40 \u2103"
        property int selectedThresholdMinimumValue: 10
        property int selectedThresholdMaximumValue: 60
        function selectedThresholdMeasureString() { return " \u2103" }
    }
    PanelScreen {
        id: screen
        anchors.fill: parent
        panelCount: 2
        primaryPanel: Component { ThresholdsPanel { presenter: standIn } }
        secondPanel: Component { ThresholdDetailsPanel { presenter: standIn } }
        onSecondPanelItemChanged: if (secondPanelItem) secondPanelItem.slider.value = 46
    }
    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
        z: 99
    }
}
