import QtQuick 2.4
import QelSkin 1.0
import QelComponents 1.0

Item {
    id: cell

    property bool isCurrentDay: false
    property bool isOtherMonthDay: false
    property bool hasEventDay: false
    property date dateOfDay: new Date()
    property bool isCurrentItem: false
    property var platformStyle
    readonly property bool isWeekEnd: dateOfDay.getDay() === 0 || dateOfDay.getDay() === 6

    Image {
        anchors.centerIn: parent
        visible: source.toString() !== ""
        source: !cell.platformStyle ? ""
              : cell.isCurrentItem && cell.isCurrentDay ? cell.platformStyle.currentSelectedDayImage
              : cell.isCurrentItem ? cell.platformStyle.selectedDayImage
              : cell.isCurrentDay ? cell.platformStyle.currentDayImage : ""
    }

    TextCustom {
        id: number
        objectName: "dayNumber"
        anchors.centerIn: parent
        text: cell.dateOfDay.getDate()
        color: !cell.platformStyle ? "black"
             : cell.isCurrentItem ? cell.platformStyle.selectedDayColor
             : cell.isCurrentDay ? cell.platformStyle.currentDayColor
             : cell.isOtherMonthDay ? cell.platformStyle.otherMonthDayColor
             : cell.isWeekEnd ? cell.platformStyle.weekEndColor : cell.platformStyle.dayColor
        font.pixelSize: Skin.body.calendarPicker.calendar.dayFontSize
        font.family: cell.isCurrentDay || cell.isCurrentItem ? Skin.body.calendarPicker.calendar.dayFontNameBold
                                                           : Skin.body.calendarPicker.calendar.dayFontName
        font.bold: cell.isCurrentDay || cell.isCurrentItem
    }

    Image {
        objectName: "eventIndicator"
        visible: cell.hasEventDay && !!cell.platformStyle
        anchors.horizontalCenter: parent.horizontalCenter
        y: number.y + number.height - 5
        source: !cell.platformStyle || !cell.hasEventDay ? ""
              : cell.isCurrentItem ? cell.platformStyle.selectedDayEventImage
              : cell.isCurrentDay ? cell.platformStyle.currentDayEventImage
              : cell.isOtherMonthDay ? cell.platformStyle.otherMonthEventImage
              : cell.isWeekEnd ? cell.platformStyle.weekEndEventImage : cell.platformStyle.eventImage
    }
}
