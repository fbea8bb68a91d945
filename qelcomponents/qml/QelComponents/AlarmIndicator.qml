import QtQuick 2.4

// A round lamp with the number of active alarms; "!" above nine, hidden for
// a negative count.
Rectangle {
    id: indicator

    property int activeAlarmCount: 0
    property color alarmColor: "red"
    property color normalColor: "green"
    property color standbyColor: "orange"
    property color fontColor: "white"
    property int fontSize: 14
    property int fontWeight: Font.Bold
    property string fontName
    property bool activeAlarmCountVisible: true
    readonly property string countText: activeAlarmCount > 9 ? "!" : activeAlarmCount.toString()

    implicitWidth: 24
    height: width
    radius: width / 2
    visible: activeAlarmCount >= 0
    color: activeAlarmCount > 0 ? alarmColor : normalColor

    TextCustom {
        anchors.centerIn: parent
        visible: indicator.activeAlarmCountVisible
        text: indicator.countText
        color: indicator.fontColor
        font.pixelSize: indicator.fontSize
        font.weight: indicator.fontWeight
        font.family: indicator.fontName
    }
}
