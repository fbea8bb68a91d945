// The unit operations screen with inverter control, an active fault,
// status and set-up rows:
//   xvfb-run -a build/release/bin/qml_screenshot pelmora/qml/tests/screenshots/UnitOperations.qml unitoperations.png
import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

Rectangle {
    width: Skin.body.width
    height: Skin.body.height
    color: Skin.body.color

    QtObject {
        id: standIn
        property var operationListModel: null
        property int selectedOperation: 0
        property url selectedOperationPanel: ""
        property string resetFaultBodyText: ""
        property bool supportsInverterControl: true
        property bool isFault: true
        property var operationStatuses: [["Operating Mode", "Online"], ["Inverter", "On"], ["Bypass", "Available"]]
        property var operationSetups: [{ name: "High Efficiency Mode", options: ["Off", "On"], currentIndex: 0 }]
        property bool inverterOn: true
        function silence() {}
    }
    UnitOperationsScreen {
        anchors.fill: parent
        presenter: standIn
    }
    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
        z: 99
    }
}
