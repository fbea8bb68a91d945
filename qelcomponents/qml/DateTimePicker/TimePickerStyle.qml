import QtQuick 2.4

QtObject {
    property string orientationString: "portrait"
    readonly property string imageFolder: "qrc:/qml/DateTimePicker/images/"

    property url backgroundImage: imageFolder + "timepicker-light-1-" + orientationString + ".png"
    property url hourDotImage: imageFolder + "timepicker-disc-hours-" + orientationString + ".png"
    property url minutesDotImage: imageFolder + "timepicker-disc-minutes-" + orientationString + ".png"
    property color minuteTextColor: "#CCCCCC"
    property color hourTextColor: "#FFFFFF"
}
