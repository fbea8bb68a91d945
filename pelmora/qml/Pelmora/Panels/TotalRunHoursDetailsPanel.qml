import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The details of the chosen component, with a comments field where the
// presenter offers one. On the status screen the panel has no Close button:
// it is closed with the run-hours panel.
BasePanel {
    id: panel

    property var presenter: Presentation.totalRunHours

    signal closeClicked()

    title: qsTr("COMPONENT DETAILS") + Presentation.translationToken

    Column {
        anchors.fill: parent
        anchors.margins: 5
        spacing: 5

        DetailsTable {
            objectName: "detailsTable"
            width: parent.width
            height: parent.height - (comments.visible ? comments.height + parent.spacing : 0)
                    - (closeButton.visible ? closeButton.height + parent.spacing : 0)
            model: panel.presenter ? panel.presenter.totalRunHoursDetailsModel : null
        }
        Column {
            id: comments
            objectName: "comments"
            width: parent.width
            spacing: 5
            visible: panel.presenter ? panel.presenter.showComponentCommentsEdit === true : false
            TextCustom {
                text: qsTr("Comments") + Presentation.translationToken
                color: Skin.body.text.fontColor
                font.pixelSize: Skin.body.text.fontSize
                font.family: Skin.body.text.fontName
            }
            LineEdit {
                objectName: "commentsEdit"
                width: parent.width
                height: 100
                multilineMode: true
                title: qsTr("Comments") + Presentation.translationToken
            }
        }
        PanelButton {
            id: closeButton
            objectName: "detailsCloseButton"
            anchors.right: parent.right
            visible: !panel.isOnStatusScreen
            text: qsTr("Close") + Presentation.translationToken
            onClicked: panel.closeClicked()
        }
    }
}
