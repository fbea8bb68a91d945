import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// What may have caused the selected alarm and what to check, from the
// alarm details presenter.
BasePanel {
    id: panel

    property var presenter: Presentation.alarmDetailsPanel

    signal troubleshootRequest()

    title: qsTr("TROUBLESHOOT ALARM") + Presentation.translationToken
    isOverlay: true

    Flickable {
        id: scroller
        anchors.fill: parent
        anchors.margins: 10
        anchors.bottomMargin: buttons.height + 20
        clip: true
        contentHeight: texts.height
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: texts
            width: scroller.width
            spacing: 10
            TextCustom {
                objectName: "troubleMessage"
                width: parent.width
                wrapMode: Text.WordWrap
                text: panel.presenter ? panel.presenter.troubleMessage : ""
                color: Skin.body.text.fontColor
                font.pixelSize: Skin.body.text.fontSize
                font.family: Skin.body.text.fontName
            }
            TextCustom {
                text: qsTr("Possible Reasons:") + Presentation.translationToken
                color: Skin.body.text.fontColor
                font.pixelSize: Skin.body.text.fontSize
                font.weight: Font.DemiBold
                font.family: Skin.body.text.fontName
            }
            Repeater {
                objectName: "recommendations"
                model: panel.presenter ? panel.presenter.recommendations : []
                TextCustom {
                    x: Skin.drawer.alarmPane.recommendationIndent
                    width: texts.width - x
                    wrapMode: Text.WordWrap
                    text: modelData
                    color: Skin.body.text.fontColor
                    font.pixelSize: Skin.body.text.fontSize
                    font.family: Skin.body.text.fontName
                }
            }
        }
    }

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        spacing: 10
        // "More" and "Contact Telsaro" lead nowhere on this unit yet.
        PanelButton {
            objectName: "moreButton"
            text: qsTr("More") + Presentation.translationToken
        }
        PanelButton {
            objectName: "contactButton"
            text: qsTr("Contact Telsaro") + Presentation.translationToken
        }
        PanelButton {
            objectName: "closeTroubleshootButton"
            text: qsTr("Close") + Presentation.translationToken
            onClicked: panel.closeButtonClicked()
        }
    }
}
