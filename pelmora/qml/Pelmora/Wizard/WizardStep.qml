import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import "../Controls" as Controls

// One step row of a WizardStepsPage: a check box with the step's title, an
// optional toggle and a description. Enabled while current or completed.
Item {
    id: step

    property string wizardTitle
    property bool isCompleted: false
    property bool showHighlight: false
    property string title
    property bool toggleChecked: false
    property string leftButtonText
    property string rightButtonText
    property int stepIndex: 0
    property string description
    // Set by the page.
    property bool isCurrent: false

    width: parent ? parent.width : 0
    height: Math.max(row.height, 40) + (descriptionText.visible ? descriptionText.height : 0)
    enabled: isCurrent || isCompleted

    Rectangle {
        objectName: "highlight"
        anchors.fill: parent
        visible: step.showHighlight
        color: "green"
    }
    Row {
        id: row
        spacing: 20
        height: Math.max(check.implicitHeight, toggle.visible ? toggle.height : 0)

        Controls.WizardCheckBox {
            id: check
            objectName: "checkBox"
            anchors.verticalCenter: parent.verticalCenter
            text: step.title
            checked: step.isCompleted
        }
        ToggleSwitch {
            id: toggle
            objectName: "toggle"
            anchors.verticalCenter: parent.verticalCenter
            visible: step.rightButtonText !== ""
            textMode: true
            leftButtonText: step.leftButtonText
            rightButtonText: step.rightButtonText
            checked: step.toggleChecked
            onCheckedChanged: step.toggleChecked = checked
        }
    }
    Text {
        id: descriptionText
        objectName: "description"
        textFormat: Text.PlainText
        anchors.top: row.bottom
        width: parent.width
        visible: step.description !== ""
        wrapMode: Text.WordWrap
        text: step.description
        color: Skin.body.text.fontColor
        font.pixelSize: Skin.body.text.fontSize - 2
        font.family: Skin.body.text.fontName
    }
}
