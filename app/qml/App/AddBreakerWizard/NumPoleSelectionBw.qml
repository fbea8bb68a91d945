import QtQuick 2.0
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// Step one: how many poles the new breaker has.
Item {
    id: page

    property var panel: null
    readonly property int chosen: panel ? panel.selectedPole : 0

    Text {
        id: heading
        objectName: "heading"
        textFormat: Text.PlainText
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("CHOOSE BREAKER SIZE") + Presentation.translationToken
        color: Skin.body.text.fontColor
        font.pixelSize: 24
        font.family: Skin.header.defaultFontName
    }
    Column {
        anchors.top: heading.bottom
        anchors.topMargin: 20
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 10
        Repeater {
            model: page.panel && page.panel.fourPole ? 4 : 3
            Rectangle {
                objectName: "size_" + (index + 1)
                readonly property bool selected: page.chosen === index + 1
                width: 240
                height: 80
                radius: 4
                color: selected ? Skin.body.panelButton.selectedColor : Skin.body.panelButton.color
                border.width: 1
                border.color: Skin.body.panelButton.borderColor
                Text {
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: qsTr("%1 Pole").arg(index + 1) + Presentation.translationToken
                    color: Skin.body.text.fontColor
                    font.pixelSize: 35
                    font.family: Skin.header.defaultFontName
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: page.panel.numberPolesSelected(index + 1)
                }
            }
        }
    }
    WizardButtons {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        previousVisible: false
        nextEnabled: page.chosen > 0
        onCancelClicked: page.panel.leave()
        onNextClicked: page.panel.next()
    }
}
