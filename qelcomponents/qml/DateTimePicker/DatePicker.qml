import QtQuick 2.4
import QelSkin 1.0
import QelComponents 1.0

// A month grid: arrows or a horizontal swipe change the month, a tap picks a day.
Item {
    id: picker

    property DateModel model: DateModel {}
    property DatePickerStyle platformStyle: DatePickerStyle {}
    property Component dayCellDelegate: DayCell {}
    readonly property alias currentIndex: grid.currentIndex
    readonly property alias monthLabel: month.text

    signal selectedDateChanged(date selectedDate)

    function setDate(date) {
        model.changeModel(date)
    }
    function setEvent(eventDate, enable) {
        model.setEvent(eventDate, enable)
    }
    function slide(toLeft) {
        slideAnimation.from = toLeft ? grid.width / 4 : -grid.width / 4
        slideAnimation.restart()
    }
    function showNextMonth() {
        model.showNext()
        slide(true)
    }
    function showPreviousMonth() {
        model.showPrevious()
        slide(false)
    }
    // Picks the cell at index: a day of another month shows that month.
    function selectCell(index) {
        if (index < 0 || index >= model.count)
            return
        var cell = model.get(index)
        var day = cell.dateOfDay
        if (cell.isOtherMonthDay) {
            var later = day > model.selectedDate
            model.changeModel(day)
            slide(later)
        } else {
            model.selectedDate = day
            grid.currentIndex = index
            picker.selectedDateChanged(day)
        }
    }

    implicitWidth: background.status === Image.Ready ? background.implicitWidth : 340
    implicitHeight: background.status === Image.Ready ? background.implicitHeight : 320

    Connections {
        target: picker.model
        function onMonthChanged() {
            month.text = picker.model.getMonthYearString()
            grid.currentIndex = picker.model.firstDayOffset + picker.model.selectedDate.getDate() - 1
            picker.selectedDateChanged(picker.model.selectedDate)
        }
    }
    Component.onCompleted: {
        month.text = model.getMonthYearString()
        grid.currentIndex = model.firstDayOffset + model.selectedDate.getDate() - 1
    }

    Image {
        id: background
        anchors.fill: parent
        source: picker.platformStyle.backgroundImage
    }

    Item {
        id: header
        width: parent.width
        height: 65

        MouseArea {
            id: previous
            objectName: "previousArrow"
            width: 100
            height: parent.height
            onReleased: if (containsMouse) picker.showPreviousMonth()
            Image {
                anchors.centerIn: parent
                source: previous.pressed ? picker.platformStyle.leftArrowPressedImage : picker.platformStyle.leftArrowImage
            }
        }
        TextCustom {
            id: month
            objectName: "monthLabel"
            anchors.centerIn: parent
            color: picker.platformStyle.monthColor
            font.pixelSize: Skin.body.calendarPicker.calendar.monthFontSize
            font.family: Skin.body.calendarPicker.calendar.monthFontName
            font.weight: Skin.body.calendarPicker.calendar.monthFontWeight
        }
        MouseArea {
            id: next
            objectName: "nextArrow"
            anchors.right: parent.right
            width: 100
            height: parent.height
            onReleased: if (containsMouse) picker.showNextMonth()
            Image {
                anchors.centerIn: parent
                source: next.pressed ? picker.platformStyle.rightArrowPressedImage : picker.platformStyle.rightArrowImage
            }
        }
    }

    Row {
        id: weekDays
        anchors.top: header.bottom
        width: parent.width
        Repeater {
            model: [qsTr("Mon"), qsTr("Tue"), qsTr("Wed"), qsTr("Thu"), qsTr("Fri"), qsTr("Sat"), qsTr("Sun")]
            delegate: WeekCell {
                text: modelData
                platformStyle: picker.platformStyle
                isWeekEnd: index >= 5
            }
        }
    }

    Item {
        id: gridArea
        objectName: "gridArea"
        anchors { top: weekDays.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        clip: true

        GridView {
            id: grid
            objectName: "grid"
            width: parent.width
            height: parent.height
            interactive: false
            cellWidth: width / 7 - 1
            cellHeight: height / 6
            model: picker.model
            delegate: Loader {
                width: grid.cellWidth
                height: grid.cellHeight
                sourceComponent: picker.dayCellDelegate
                onLoaded: {
                    item.isCurrentDay = Qt.binding(function() { return isCurrentDay })
                    item.isOtherMonthDay = Qt.binding(function() { return isOtherMonthDay })
                    item.hasEventDay = Qt.binding(function() { return hasEventDay })
                    item.dateOfDay = Qt.binding(function() { return dateOfDay })
                    item.isCurrentItem = Qt.binding(function() { return index === grid.currentIndex })
                    item.platformStyle = Qt.binding(function() { return picker.platformStyle })
                }
            }
            NumberAnimation on x {
                id: slideAnimation
                to: 0
                duration: 75
                running: false
            }
        }

        MouseArea {
            id: swipe
            anchors.fill: parent
            property real startX: 0
            property real startY: 0
            onPressed: {
                startX = mouse.x
                startY = mouse.y
            }
            onReleased: {
                var dx = mouse.x - startX
                var dy = mouse.y - startY
                if (Math.abs(dx) > 100) {
                    if (dx < 0)
                        picker.showNextMonth()
                    else
                        picker.showPreviousMonth()
                } else if (Math.sqrt(dx * dx + dy * dy) < 20) {
                    picker.selectCell(grid.indexAt(mouse.x - grid.x, mouse.y))
                }
            }
        }
    }
}
