import QtQuick 2.4
import QelSkin 1.0

// The introduction page of a Wizard2: a text and a body loaded under it.
WizardPage {
    id: page

    property string text
    property Component body: null

    canProceed: true
    canPrevious: false

    Text {
        id: label
        objectName: "text"
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.WordWrap
        text: page.text
        color: Skin.body.text.fontColor
        font.pixelSize: Skin.body.text.fontSize
        font.family: Skin.body.text.fontName
    }
    Loader {
        objectName: "body"
        anchors { top: label.bottom; topMargin: page.skin.margin; left: parent.left; right: parent.right; bottom: parent.bottom }
        sourceComponent: page.body
        active: page.body !== null
    }
}
