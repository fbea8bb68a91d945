import QtQuick 2.4
import QelSkin 1.0

// Step titles with bullets joined by lines; the selected step's bullet is filled.
Row {
    id: train

    property var skin: Skin.drawer.gettingStarted
    property var model: []
    property int selectedIndex: 0

    Repeater {
        model: train.model
        delegate: Column {
            width: train.skin.stepWidth
            spacing: 4
            Item {
                width: parent.width
                height: train.skin.bulletSize
                Rectangle {
                    visible: index > 0
                    anchors.verticalCenter: parent.verticalCenter
                    x: 0
                    width: parent.width / 2
                    height: train.skin.lineWidth
                    color: train.skin.lineColor
                }
                Rectangle {
                    visible: index < train.model.length - 1
                    anchors.verticalCenter: parent.verticalCenter
                    x: parent.width / 2
                    width: parent.width / 2
                    height: train.skin.lineWidth
                    color: train.skin.lineColor
                }
                Rectangle {
                    objectName: "bullet" + index
                    anchors.centerIn: parent
                    width: train.skin.bulletSize
                    height: width
                    radius: width / 2
                    border.width: train.skin.lineWidth
                    border.color: train.skin.lineColor
                    color: index === train.selectedIndex ? train.skin.selectedBulletColor : train.skin.bulletColor
                }
            }
            TextCustom {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: modelData
                color: train.skin.fontColor
                font.pixelSize: train.skin.fontSize
                font.family: Skin.header.defaultFontName
            }
        }
    }
}
