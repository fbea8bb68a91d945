import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0

// Asks before the unit is powered off and counts down from 30. Only "Power
// Off" powers off: a count that runs out unanswered cancels, since nobody
// confirmed. The dialog hides itself and starts from 30 the next time.
Item {
    id: dialog

    property string shutdownText
    property int countdown: 30
    readonly property string countdownText: "00:" + (countdown < 10 ? "0" : "") + countdown

    signal shutdownOccured()
    signal cancel()

    function powerOff() {
        countdown = 30
        shutdownOccured()
        visible = false
    }
    function cancelled() {
        countdown = 30
        cancel()
        visible = false
    }

    anchors.fill: parent
    visible: false

    Timer {
        objectName: "countdownTimer"
        interval: Skin.body.shutdownDialog.interval
        repeat: true
        running: dialog.visible
        onTriggered: {
            if (dialog.countdown <= 1)
                dialog.cancelled()
            else
                --dialog.countdown
        }
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onWheel: wheel.accepted = true
    }

    Panel {
        id: box
        title: qsTr("POWER OFF") + Presentation.translationToken
        system: true
        isOverlay: true
        anchors.fill: parent
        anchors.leftMargin: Skin.body.messageBox.anchors.leftMargin
        anchors.rightMargin: Skin.body.messageBox.anchors.rightMargin
        anchors.topMargin: Skin.body.messageBox.anchors.topMargin
        anchors.bottomMargin: Skin.body.messageBox.anchors.bottomMargin

        Column {
            anchors.centerIn: parent
            width: parent.width - 2 * Skin.body.messageBox.padding
            spacing: Skin.body.messageBox.spacing
            Row {
                width: parent.width
                spacing: Skin.body.messageBox.spacing
                Image {
                    id: icon
                    anchors.verticalCenter: parent.verticalCenter
                    width: Skin.body.messageBox.iconSize
                    height: Skin.body.messageBox.iconSize
                    fillMode: Image.PreserveAspectFit
                    source: Skin.imagePath(Skin.body.shutdownDialog.icon)
                }
                TextCustom {
                    objectName: "text"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - icon.width - parent.spacing
                    wrapMode: Text.Wrap
                    text: dialog.shutdownText.indexOf("%1") >= 0 ? dialog.shutdownText.arg(dialog.countdownText)
                                                                : dialog.shutdownText
                    color: Skin.body.messageBox.fontColor
                    font.pixelSize: Skin.body.messageBox.fontSize
                    font.family: Skin.header.defaultFontName
                }
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Skin.body.messageBox.buttonSpacing
                PanelButton {
                    objectName: "cancelButton"
                    text: qsTr("Cancel") + Presentation.translationToken
                    onClicked: dialog.cancelled()
                }
                PanelButton {
                    objectName: "powerOffButton"
                    skin: Skin.body.activePanelButton
                    text: qsTr("Power Off") + Presentation.translationToken
                    onClicked: dialog.powerOff()
                }
            }
        }
    }
}
