import QtQuick 2.4
import QtQuick.Controls 1.2 as Controls
import QtQuick.Controls.Styles 1.2
import QelSkin 1.0

Controls.CheckBox {
    id: box

    property var skin: Skin.body.checkBox
    property var textSkin: Skin.body.text
    property bool readOnly: false

    opacity: readOnly ? 0.5 : 1

    style: CheckBoxStyle {
        spacing: box.skin.spacing
        indicator: Rectangle {
            objectName: "indicator"
            implicitWidth: box.skin.indicatorSize
            implicitHeight: box.skin.indicatorSize
            radius: box.skin.radius
            border.width: box.skin.borderWidth
            border.color: box.skin.borderColor
            color: box.skin.image === undefined && control.checked ? box.skin.checkedColor : box.skin.color
            Image {
                anchors.fill: parent
                anchors.margins: box.skin.borderWidth
                visible: box.skin.image !== undefined && control.checked
                source: box.skin.image !== undefined ? Skin.imagePath(box.skin.image) : ""
            }
        }
        label: TextCustom {
            text: control.text
            color: control.enabled ? box.textSkin.fontColor : box.textSkin.disabledFontColor
            font.pixelSize: box.textSkin.fontSize
            font.weight: box.textSkin.fontWeight
            font.family: Skin.header.defaultFontName
        }
    }

    // Swallows clicks while read-only.
    MouseArea {
        anchors.fill: parent
        enabled: box.readOnly
    }
}
