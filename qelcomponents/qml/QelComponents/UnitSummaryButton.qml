import QtQuick 2.4
import QelSkin 1.0

// A unit tile of the footer tray.
Rectangle {
    id: button

    property var skin: Skin.footer.unitTray.unitSummaryButton
    property string unitName
    property int activeAlarmCount: 0
    property real temperature: 0
    property real efficiency: 0
    property real coolingCapacityFactor: 0
    property real ccfMinimum: 0
    property real ccfMaximum: 120
    property real ccfNormalLevel: 90
    property real ccfWarningLevel: 100
    property real ccfAlarmLevel: 120
    property bool isCurrent: false
    property bool isEnabled: true
    readonly property color offColor: Skin.footer.unitTray.unitOffColor
    readonly property color textColor: !isEnabled ? offColor : isCurrent ? skin.currentFontColor : skin.fontColor

    signal clicked()

    implicitWidth: skin.width
    implicitHeight: skin.height + (readings.visible ? readings.height : 0)
    color: isCurrent ? skin.currentColor : skin.color
    border.width: skin.borderWidth
    border.color: isEnabled ? skin.borderColor : offColor

    TextCustom {
        id: name
        objectName: "name"
        anchors { left: parent.left; top: parent.top; margins: button.skin.padding }
        width: parent.width - indicator.width - temperatureText.width - 4 * button.skin.padding
        elide: Text.ElideRight
        text: button.unitName
        color: button.textColor
        font.pixelSize: button.skin.fontSize
        font.family: Skin.header.defaultFontName
    }
    TextCustom {
        id: temperatureText
        anchors { right: indicator.left; verticalCenter: indicator.verticalCenter; rightMargin: button.skin.padding }
        text: qsTr("%1°").arg(button.temperature)
        color: button.textColor
        font.pixelSize: button.skin.fontSize
        font.family: Skin.header.defaultFontName
    }
    AlarmIndicator {
        id: indicator
        anchors { right: parent.right; top: parent.top; margins: button.skin.padding }
        width: button.skin.alarmIndicatorSize
        activeAlarmCount: button.activeAlarmCount
        activeAlarmCountVisible: false
        normalColor: button.isEnabled ? Skin.footer.unitTray.normalColor : button.offColor
        alarmColor: button.isEnabled ? Skin.footer.unitTray.alarmColor : button.offColor
    }
    UnitSummaryBar {
        id: bar
        objectName: "bar"
        anchors { left: parent.left; right: parent.right; bottom: readings.visible ? readings.top : parent.bottom
                  margins: button.skin.padding }
        height: button.skin.barHeight
        orientation: Qt.Horizontal
        isEnabled: button.isEnabled
        minimum: button.ccfMinimum
        maximum: button.ccfMaximum
        value: button.coolingCapacityFactor
        normalLevel: button.ccfNormalLevel
        warningLevel: button.ccfWarningLevel
        highLevel: button.ccfAlarmLevel
    }
    UnitSummaryReadings {
        id: readings
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        visible: skin.height > 0
        isSelected: button.isCurrent
        temperature: button.temperature
        efficiency: button.efficiency
        coolingCapacityFactor: button.coolingCapacityFactor
    }
    MouseArea {
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
