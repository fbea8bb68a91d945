import QtQuick 2.0
import QelComponents 1.0
import Pelmora 1.0

// The buttons under a wizard page: Cancel on the left, Previous and Next
// (or Done) on the right.
Item {
    id: buttons

    property bool previousVisible: true
    property bool previousEnabled: true
    property bool nextEnabled: true
    property string nextText: qsTr("Next") + Presentation.translationToken

    signal cancelClicked()
    signal previousClicked()
    signal nextClicked()

    height: 44
    PanelButton {
        objectName: "cancelButton"
        anchors.left: parent.left
        text: qsTr("Cancel") + Presentation.translationToken
        onClicked: buttons.cancelClicked()
    }
    Row {
        anchors.right: parent.right
        spacing: 10
        PanelButton {
            objectName: "previousButton"
            visible: buttons.previousVisible
            enabled: buttons.previousEnabled
            text: qsTr("Previous") + Presentation.translationToken
            onClicked: buttons.previousClicked()
        }
        PanelButton {
            objectName: "nextButton"
            enabled: buttons.nextEnabled
            text: buttons.nextText
            onClicked: buttons.nextClicked()
        }
    }
}
