import QtQuick 2.4
import QelSkin 1.0

Item {
    property bool runHoursTracking: true
    property var skin: Skin.drawer.runHoursPane

    implicitWidth: icon.implicitWidth
    implicitHeight: icon.implicitHeight

    Image {
        id: icon
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        source: Skin.imagePath(runHoursTracking ? skin.indicator.icon : skin.indicator.offIcon)
    }
}
