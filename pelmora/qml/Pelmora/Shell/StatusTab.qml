import QtQuick 2.4
import QelSkin 1.0
import Pelmora 1.0
import "../Util"

// The "STATUS" tab with a badge counting the active faults; touching the
// badge asks for the alarms.
TabButton {
    id: statusTab

    readonly property int faultCount: Presentation.alarmListPanel ? Presentation.alarmListPanel.activeFaultCount : 0

    signal alarmsClicked()

    tabSkin: Skin.header.tabBar.statusTab
    text: qsTr("STATUS") + Presentation.translationToken

    EventCounter {
        objectName: "faultCounter"
        anchors.top: parent.top
        anchors.topMargin: 3
        anchors.right: parent.right
        anchors.rightMargin: 5
        height: 18
        visible: statusTab.faultCount > 0
        eventCount: statusTab.faultCount

        MouseArea {
            objectName: "faultCounterArea"
            anchors.fill: parent
            onClicked: statusTab.alarmsClicked()
        }
    }
}
