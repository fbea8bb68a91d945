import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// Cancel and Save at the foot of a setup panel, enabled while edited.
Item {
    id: footer

    property bool edited: false

    signal cancel()
    signal save()

    height: 60

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        PanelButton {
            objectName: "cancelButton"
            width: 120
            height: 40
            enabled: footer.edited
            useDisabledColor: true
            text: qsTr("Cancel") + Presentation.translationToken
            onClicked: footer.cancel()
        }
        PanelButton {
            objectName: "saveButton"
            width: 120
            height: 40
            enabled: footer.edited
            useDisabledColor: true
            text: qsTr("Save") + Presentation.translationToken
            onClicked: footer.save()
        }
    }
}
