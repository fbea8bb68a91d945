import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0

// A text field with a button that clears it.
Item {
    id: field

    property alias searchText: lineEdit.text
    readonly property var subHeaderSkin: Skin.drawer.customLabelsPane.subHeader

    width: 100
    implicitHeight: lineEdit.implicitHeight

    LineEdit {
        id: lineEdit
        objectName: "lineEdit"
        title: qsTr("Search") + Presentation.translationToken
        anchors.left: parent.left
        anchors.right: clearButton.left
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
    }
    BaseButton {
        id: clearButton
        objectName: "clearButton"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: field.subHeaderSkin.clearButtonSize
        height: width
        image: Skin.imagePath(field.subHeaderSkin.clearButtonIcon)
        onClicked: lineEdit.text = ""
    }
}
