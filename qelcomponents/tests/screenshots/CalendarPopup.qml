import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0

// The date picker's pop-up (month grid) and a time picker's wheels:
//   xvfb-run -a build/release/bin/qml_screenshot qelcomponents/tests/screenshots/CalendarPopup.qml calendar.png 1000 640
Rectangle {
    width: 1000
    height: 640
    color: Skin.body.color

    CalendarPicker {
        id: date
        x: 20
        y: 20
        currentDate: new Date(2024, 1, 14)
    }
    CalendarPicker {
        id: time
        x: 20
        y: 80
        timePicker: true
        format: "h:mm:ss AP"
        currentDate: new Date(2024, 1, 14, 12, 5, 30)
    }
    FlyoutFog {
        id: flyoutFog
    }
    Component.onCompleted: {
        date.openPopup().x = 40
        var wheels = time.openPopup()
        wheels.x = 520
    }
}
