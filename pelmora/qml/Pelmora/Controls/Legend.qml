import QtQuick 2.4
import QelSkin 1.0
import Pelmora 1.0

// The collapsible legend of the one-line diagram: a bar at the bottom that
// slides its contents up when clicked. The contents scroll sideways when
// they are wider than the legend. It takes its holder's width (the skin's
// width without one) and never reaches past it.
Item {
    id: legend

    property var skin: Skin.drawer.oneLineItem.legend
    readonly property real barHeight: 33
    readonly property bool expanded: state === "Expanded"

    width: parent ? parent.width : skin.width
    height: barHeight
    state: "Collapsed"

    states: [
        State {
            name: "Collapsed"
            PropertyChanges { target: background; y: legend.skin.height - legend.barHeight }
        },
        State {
            name: "Expanded"
            PropertyChanges { target: background; y: legend.skin.offset }
        }
    ]
    transitions: Transition {
        NumberAnimation { target: background; property: "y"; duration: 500; easing.type: Easing.InOutQuad }
    }

    // The area the contents slide through, ending at the bar.
    Item {
        anchors.bottom: parent.bottom
        width: parent.width
        height: legend.skin.height
        clip: true

        Rectangle {
            id: background
            objectName: "background"
            width: parent.width
            height: legend.skin.height
            color: legend.skin.color

            MouseArea {
                objectName: "toggleArea"
                width: parent.width
                height: legend.barHeight
                onClicked: legend.state = legend.expanded ? "Collapsed" : "Expanded"
            }
            Text {
                objectName: "title"
                textFormat: Text.PlainText
                x: 10
                height: legend.barHeight
                verticalAlignment: Text.AlignVCenter
                text: qsTr("Legend") + Presentation.translationToken
                color: legend.skin.fontColor
                font.pixelSize: legend.skin.fontSize + 2
                font.bold: true
                font.family: Skin.body.text.fontName
            }
            Image {
                objectName: "arrow"
                anchors.right: parent.right
                anchors.rightMargin: 10
                y: (legend.barHeight - height) / 2
                source: Skin.imagePath(legend.expanded ? "HandleDown.png" : "HandleUp.png")
            }

            Flickable {
                objectName: "contents"
                y: legend.barHeight
                width: parent.width
                height: parent.height - legend.barHeight
                contentWidth: groups.width + 20
                contentHeight: height
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                interactive: contentWidth > width
                clip: true

                Row {
                    id: groups
                    x: 10
                    spacing: 30

                    Column {
                        Text {
                            textFormat: Text.PlainText
                            text: qsTr("POWER FLOW") + Presentation.translationToken
                            color: legend.skin.fontColor
                            font.pixelSize: legend.skin.fontSize
                            font.bold: true
                            font.family: Skin.body.text.fontName
                        }
                        Repeater {
                            model: [
                                { text: qsTr("Out of Range Voltage"), color: Skin.body.powerLine.lineColorHigh },
                                { text: qsTr("Normal Voltage"), color: Skin.body.powerLine.lineColorNormal },
                                { text: qsTr("Off / Unknown Voltage"), color: Skin.body.powerLine.lineColorUnknown }
                            ]
                            delegate: ColorLabel {
                                text: modelData.text + Presentation.translationToken
                                color: modelData.color
                                rectHeight: Skin.body.powerLine.width
                                rectWidth: 24
                                font.pixelSize: legend.skin.fontSize
                            }
                        }
                    }
                    Column {
                        Text {
                            textFormat: Text.PlainText
                            text: qsTr("COMPONENT") + Presentation.translationToken
                            color: legend.skin.fontColor
                            font.pixelSize: legend.skin.fontSize
                            font.bold: true
                            font.family: Skin.body.text.fontName
                        }
                        Grid {
                            columns: 2
                            Repeater {
                                model: [
                                    { text: qsTr("Critical"), state: 2 },
                                    { text: qsTr("Warning"), state: 1 },
                                    { text: qsTr("Normal"), state: 0 },
                                    { text: qsTr("Off / Unknown"), state: 3 }
                                ]
                                delegate: Row {
                                    spacing: 4
                                    height: 22
                                    Status {
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: 14
                                        height: 14
                                        statusState: modelData.state
                                    }
                                    Text {
                                        textFormat: Text.PlainText
                                        width: 110
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: modelData.text + Presentation.translationToken
                                        color: legend.skin.fontColor
                                        font.pixelSize: legend.skin.fontSize
                                        font.family: Skin.body.text.fontName
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
