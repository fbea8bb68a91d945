import QtQuick 2.4
import QelSkin 1.0

// Temperature, efficiency and cooling capacity of one unit in a row.
Rectangle {
    id: readings

    property var skin: Skin.footer.unitTray.unitSummaryButton.readings
    property real temperature: 0
    property real efficiency: 0
    property real coolingCapacityFactor: 0
    property bool isSelected: false
    readonly property color textColor: isSelected ? skin.selectedFontColor : skin.fontColor

    implicitWidth: row.implicitWidth + 2 * skin.padding
    implicitHeight: skin.height
    color: isSelected ? skin.selectedColor : skin.color

    Row {
        id: row
        anchors.centerIn: parent
        height: parent.height
        spacing: readings.skin.padding

        TextCustom {
            objectName: "temperature"
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("%1°").arg(readings.temperature)
            color: readings.textColor
            font.pixelSize: readings.skin.fontSize
            font.family: Skin.header.defaultFontName
        }
        Separator { color: readings.skin.separatorColor }
        TextCustom {
            objectName: "efficiency"
            anchors.verticalCenter: parent.verticalCenter
            text: readings.efficiency + "%"
            color: readings.textColor
            font.pixelSize: readings.skin.fontSize
            font.family: Skin.header.defaultFontName
        }
        Image {
            anchors.verticalCenter: parent.verticalCenter
            height: readings.skin.fontSize
            fillMode: Image.PreserveAspectFit
            source: Skin.imagePath(readings.skin.leafIcon)
        }
        Separator { color: readings.skin.separatorColor }
        TextCustom {
            objectName: "capacity"
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("%1% CPC").arg(readings.coolingCapacityFactor)
            color: readings.textColor
            font.pixelSize: readings.skin.fontSize
            font.family: Skin.header.defaultFontName
        }
    }
}
