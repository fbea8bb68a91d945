import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// Whether the unit tests its battery by itself. The switch is edited and
// then saved or put back; a running test may be stopped.
BatteryOperationPanel {
    id: panel

    property bool edited: false
    readonly property bool automaticStart: value("automaticTestStart", false) === true
    readonly property Item toggle: commandItem

    function putBack() {
        if (toggle)
            toggle.init(!automaticStart)
        edited = false
    }
    function save() {
        if (presenter && toggle)
            presenter.automaticTestStart = !toggle.checked
        edited = false
    }

    title: qsTr("Automatic Battery Test") + Presentation.translationToken
    statusLabel: qsTr("Automatic Battery Test Status") + Presentation.translationToken
    statusProperty: "automaticTestStatus"
    commandLabel: qsTr("Automatic Battery Test Enabled") + Presentation.translationToken
    detailsHeader: qsTr("AUTOMATIC BATTERY TEST DETAILS") + Presentation.translationToken
    detailsProperty: "details"
    footerHeight: Skin.body.panel.header.buttonSize + 2 * Skin.body.panel.padding
    commandComponent: Component {
        ToggleSwitch {
            objectName: "automaticToggle"
            textMode: true
            leftButtonText: qsTr("Yes") + Presentation.translationToken
            rightButtonText: qsTr("No") + Presentation.translationToken
            onCheckedChanged: panel.edited = checked !== !panel.automaticStart
        }
    }

    onResetPanel: putBack()
    onToggleChanged: putBack()
    onAutomaticStartChanged: putBack()

    Row {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Skin.body.panel.padding
        spacing: 10
        PanelButton {
            objectName: "stopButton"
            width: 70
            text: qsTr("Stop") + Presentation.translationToken
            enabled: panel.value("automaticTestActive", false) === true
            onClicked: if (panel.presenter) panel.presenter.stopActiveAutomaticTest()
        }
        PanelButton {
            objectName: "cancelButton"
            width: 70
            text: qsTr("Cancel") + Presentation.translationToken
            enabled: panel.edited
            onClicked: panel.putBack()
        }
        PanelButton {
            objectName: "saveButton"
            width: 70
            skin: Skin.body.activePanelButton
            text: qsTr("Save") + Presentation.translationToken
            enabled: panel.edited
            onClicked: panel.save()
        }
    }
}
