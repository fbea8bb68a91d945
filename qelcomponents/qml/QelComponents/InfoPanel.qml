import QtQuick 2.4
import QelSkin 1.0

// A site name above the clock; passes a date set on the clock on.
Rectangle {
    id: info

    property var skin: Skin.body.infoPanel
    property string headerText: qsTr("Main Electrical Room")
    property alias editingEnabled: stamp.editingEnabled
    property alias timeFormat: stamp.timeFormat
    property alias dateFormat: stamp.dateFormat
    readonly property alias dateTimeStamp: stamp

    signal setSystemDateTime(date dt)

    implicitWidth: Math.max(header.implicitWidth, stamp.implicitWidth) + 2 * skin.padding
    implicitHeight: column.height + 2 * skin.padding
    color: skin.color

    Column {
        id: column
        anchors.centerIn: parent
        spacing: info.skin.spacing

        TextCustom {
            id: header
            objectName: "headerText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: info.headerText
            color: info.skin.headerFontColor
            font.pixelSize: info.skin.headerFontSize
            font.family: Skin.header.defaultFontName
        }
        DateTimeStamp {
            id: stamp
            anchors.horizontalCenter: parent.horizontalCenter
            onSetSystemDateTime: info.setSystemDateTime(dt)
        }
    }
}
