import QtQuick 2.4
import QelSkin 1.0
import QelComponents 1.0

Item {
    id: cell

    property string text
    property var platformStyle
    property bool isWeekEnd: false

    width: parent ? parent.width / 7 : 0
    height: label.implicitHeight

    TextCustom {
        id: label
        anchors.centerIn: parent
        text: cell.text
        color: !cell.platformStyle ? "black"
             : cell.isWeekEnd ? cell.platformStyle.weekEndColor : cell.platformStyle.weekDayColor
        font.pixelSize: Skin.body.calendarPicker.calendar.dayNameFontSize
        font.weight: Skin.body.calendarPicker.calendar.weekFontWeight
        font.family: Skin.body.calendarPicker.calendar.weekFontName
    }
}
