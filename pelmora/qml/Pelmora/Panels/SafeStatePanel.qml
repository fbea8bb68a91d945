import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The safe state of the service mode: the load stays supported while the
// available current is reduced to the slider's value.
BasePanel {
    id: panel

    property var presenter: Presentation.service
    property bool edited: false
    property bool enable: true

    title: qsTr("safe state") + Presentation.translationToken
    subHeaderComponent: Component {
        PanelButton {
            objectName: "enableToggle"
            height: Skin.body.panel.header.buttonSize
            text: (panel.enable ? qsTr("ENABLE") : qsTr("DISABLE")) + Presentation.translationToken
            onClicked: panel.enable = !panel.enable
        }
    }

    Column {
        anchors.fill: parent
        anchors.margins: Skin.body.panel.padding
        spacing: Skin.body.panel.padding

        TextCustom {
            width: parent.width
            wrapMode: Text.Wrap
            text: qsTr("In safe state, the UPS load is supported as you reduce the available current.")
                  + Presentation.translationToken
            color: Skin.body.text.fontColor
            font.pixelSize: Skin.body.text.fontSize
            font.family: Skin.body.text.fontName
        }
        TableGrid {
            objectName: "upsStateTable"
            visible: false
            width: parent.width
            height: 100
            model: panel.presenter ? panel.presenter.upsState : null
            sortingEnabled: false
        }
        SliderControl {
            id: slider
            objectName: "slider"
            width: parent.width
            minimum: 100
            maximum: 5000
            step: 1
            showMinMaxValues: true
            unitDescription: qsTr("AMPS") + Presentation.translationToken
            onVisibleValueChanged: panel.edited = true
        }
        Row {
            anchors.right: parent.right
            spacing: Skin.body.panel.padding
            PanelButton {
                objectName: "cancelButton"
                text: qsTr("Cancel") + Presentation.translationToken
                onClicked: {
                    slider.value = 0
                    panel.edited = false
                }
            }
            PanelButton {
                objectName: "saveButton"
                skin: Skin.body.activePanelButton
                text: qsTr("Save") + Presentation.translationToken
                onClicked: panel.edited = false
            }
        }
    }
}
