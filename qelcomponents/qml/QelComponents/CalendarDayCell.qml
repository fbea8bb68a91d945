import QtQuick 2.4
import QelSkin 1.0

// A day of the calendar's month grid, coloured from the skin by its state.
Item {
    id: cell

    property var skin: Skin.body.calendarPicker.calendar
    property bool isCurrentDay: false
    property bool isOtherMonthDay: false
    property bool hasEventDay: false
    property date dateOfDay: new Date()
    property bool isCurrentItem: false
    property var platformStyle
    readonly property bool isWeekEnd: dateOfDay.getDay() === 0 || dateOfDay.getDay() === 6

    Rectangle {
        objectName: "background"
        anchors.fill: parent
        anchors.margins: 2
        radius: 3
        color: cell.isCurrentItem && cell.isCurrentDay ? cell.skin.selectedTodayBgColor
             : cell.isCurrentItem ? cell.skin.selectedBgColor
             : cell.isCurrentDay ? cell.skin.todayBgColor
             : cell.hasEventDay ? (cell.isWeekEnd ? cell.skin.weekendEventBgColor : cell.skin.eventBgColor)
             : "transparent"
    }
    TextCustom {
        objectName: "dayNumber"
        anchors.centerIn: parent
        text: cell.dateOfDay.getDate()
        color: cell.isCurrentItem ? cell.skin.selectedFontColor
             : cell.isCurrentDay ? cell.skin.todayFontColor
             : cell.isOtherMonthDay ? cell.skin.otherMonthFontColor : cell.skin.dayFontColor
        font.pixelSize: cell.skin.dayFontSize
        font.family: cell.isCurrentDay || cell.isCurrentItem ? cell.skin.dayFontNameBold : cell.skin.dayFontName
        font.bold: cell.isCurrentDay || cell.isCurrentItem
    }
}
