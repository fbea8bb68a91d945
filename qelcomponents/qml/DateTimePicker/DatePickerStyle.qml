import QtQuick 2.4

QtObject {
    property string orientationString: "portrait"
    readonly property string imageFolder: "qrc:/qml/DateTimePicker/images/"

    property url backgroundImage: imageFolder + "calendar-monthgrid-background-" + orientationString + ".png"
    property url currentDayImage: imageFolder + "monthgrid-daycell-current-day-" + orientationString + ".png"
    property url selectedDayImage: imageFolder + "monthgrid-daycell-selected-day-" + orientationString + ".png"
    property url currentSelectedDayImage: imageFolder + "monthgrid-daycell-selected-day-current-" + orientationString + ".png"
    property url leftArrowImage: imageFolder + "calendar-monthgrid-previousbutton.png"
    property url leftArrowPressedImage: imageFolder + "calendar-monthgrid-previousbutton-pressed.png"
    property url rightArrowImage: imageFolder + "calendar-monthgrid-nextbutton.png"
    property url rightArrowPressedImage: imageFolder + "calendar-monthgrid-nextbutton-pressed.png"
    property url eventImage: imageFolder + "monthgrid-daycell-regular-day-eventindicator.png"
    property url weekEndEventImage: imageFolder + "monthgrid-daycell-regular-weekend-day-eventindicator.png"
    property url currentDayEventImage: imageFolder + "monthgrid-daycell-current-day-eventindicator.png"
    property url selectedDayEventImage: imageFolder + "monthgrid-daycell-selected-day-eventindicator.png"
    property url otherMonthEventImage: imageFolder + "monthgrid-daycell-othermonth-day-eventindicator.png"

    property color weekEndColor: "#EF5500"
    property color weekDayColor: "#8C8C8C"
    property color otherMonthDayColor: "#8C8C8C"
    property color dayColor: "#000000"
    property color monthColor: "#000000"
    property color currentDayColor: "#EF5500"
    property color selectedDayColor: "#FFFFFF"
}
