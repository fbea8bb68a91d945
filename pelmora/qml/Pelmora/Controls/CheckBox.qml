import QtQuick 2.4
import QtQuick.Controls 1.2 as Controls
import QtQuick.Controls.Styles 1.2 as Styles
import QelSkin 1.0

// A round check box. While readOnly, a mouse area over the box swallows the
// clicks, so the state only changes from code.
Controls.CheckBox {
    id: box

    property bool readOnly: false
    property color indicatorBorder: "blue"
    property color indicatorBorderDisabled: "gray"

    style: Styles.CheckBoxStyle {
        indicator: Rectangle {
            objectName: "indicator"
            implicitWidth: 16
            implicitHeight: 16
            radius: 8
            border.width: 1
            border.color: control.enabled ? box.indicatorBorder : box.indicatorBorderDisabled
            color: !control.enabled ? "blue" : control.checked ? "green" : "white"

            Rectangle {
                anchors.fill: parent
                anchors.margins: 4
                radius: width / 2
                visible: control.checked
                color: "white"
                border.width: 1
                border.color: "green"
            }
        }
        label: Text {
            textFormat: Text.PlainText
            text: control.text
            color: control.enabled ? Skin.body.panel.header.title.fontColor : "gray"
            font.pixelSize: Skin.body.text.fontSize
            font.family: Skin.body.text.fontName
        }
    }

    MouseArea {
        objectName: "readOnlyArea"
        anchors.fill: parent
        enabled: box.readOnly
    }
}
