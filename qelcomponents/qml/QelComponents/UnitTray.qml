import QtQuick 2.4
import QelSkin 1.0

// A horizontal list of unit tiles. Model items give name, activeAlarms,
// temperature, efficiency, ccf and enabled.
Rectangle {
    id: tray

    property var skin: Skin.footer.unitTray
    property alias model: list.model
    property alias currentItemIndex: list.currentIndex

    signal currentIndex(int index)

    function scrollRight() {
        list.contentX = Math.max(0, Math.min(list.contentX + list.step, list.contentWidth - list.width))
    }
    function scrollLeft() {
        list.contentX = Math.max(0, list.contentX - list.step)
    }

    implicitWidth: 600
    implicitHeight: skin.unitSummaryButton.height + skin.unitSummaryButton.readings.height + 2 * skin.padding
    color: skin.color

    ListView {
        id: list
        readonly property real step: tray.skin.unitSummaryButton.width + spacing
        anchors { fill: parent; margins: tray.skin.padding }
        orientation: ListView.Horizontal
        spacing: tray.skin.spacing
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        currentIndex: -1
        delegate: UnitSummaryButton {
            readonly property var unit: model.modelData !== undefined ? model.modelData : model
            readonly property bool unitEnabled: unit.enabled !== undefined ? unit.enabled : true
            unitName: unit.name !== undefined ? unit.name : ""
            isEnabled: unitEnabled
            activeAlarmCount: unitEnabled && unit.activeAlarms !== undefined ? unit.activeAlarms : 0
            temperature: unitEnabled && unit.temperature !== undefined ? unit.temperature : 0
            efficiency: unitEnabled && unit.efficiency !== undefined ? unit.efficiency : 0
            coolingCapacityFactor: unitEnabled && unit.ccf !== undefined ? unit.ccf : 0
            isCurrent: ListView.isCurrentItem
            onClicked: {
                list.currentIndex = index
                tray.currentIndex(index)
            }
        }
    }
}
