import QtQuick 2.4
import QelSkin 1.0
import Pelmora 1.0

// A round joint drawn over the corners where lines meet.
Item {
    id: elbow

    property real centerX: 0
    property real centerY: 0
    property int flowState: IOneLinePresenter.NormalPowerFlow
    readonly property var skin: Skin.body.powerLine

    function toPoint() {
        return Qt.point(centerX, centerY)
    }

    x: centerX - width / 2
    y: centerY - height / 2
    z: 1000
    width: skin.width
    height: skin.width

    Rectangle {
        objectName: "joint"
        anchors.centerIn: parent
        width: parent.width * 2.5
        height: width
        radius: width / 2
        color: elbow.flowState === IOneLinePresenter.NormalPowerFlow ? elbow.skin.lineColorNormal
             : elbow.flowState === IOneLinePresenter.LowPowerFlow ? elbow.skin.lineColorLow
             : elbow.flowState === IOneLinePresenter.HighPowerFlow ? elbow.skin.lineColorHigh
             : elbow.skin.lineColorUnknown
    }
}
