import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// A group of battery settings in a settings browser, with "Cancel" and
// "Save". Each group names its settings source, its list of setting ids and
// its layout.
BasePanel {
    id: panel

    property var presenter: Presentation.batterySettings
    property var source: presenter
    property var fields: []
    property real rowHeightFactor: 1
    property alias rowSpacing: browser.rowSpacing
    property real labelFraction: 0.5
    property alias disableKeyboardNextButton: browser.disableKeyboardNextButton
    readonly property alias browser: browser
    readonly property alias cancelButton: cancelButton
    readonly property alias saveButton: saveButton

    // Commits the pending edits; a group may check them first.
    function save() {
        browser.commit()
    }

    onResetPanel: browser.revert()

    SettingsBrowser {
        id: browser
        objectName: "settingsBrowser"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        anchors.margins: Skin.body.panel.padding
        settings: panel.source
        settingsList: panel.fields ? panel.fields : []
        headerModel: []
        propertyRowHeight: Skin.body.propertyBrowser.propertyRowHeight * panel.rowHeightFactor
        rowSpacing: 5
        propertyColumnWidth: width * panel.labelFraction
    }

    Row {
        id: footer
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Skin.body.panel.padding
        spacing: 10

        PanelButton {
            id: cancelButton
            objectName: "cancelButton"
            width: 70
            text: qsTr("Cancel") + Presentation.translationToken
            enabled: browser.edit || browser.activeInvalid
            onClicked: browser.revert()
        }
        PanelButton {
            id: saveButton
            objectName: "saveButton"
            width: 70
            skin: Skin.body.activePanelButton
            text: qsTr("Save") + Presentation.translationToken
            enabled: browser.edit && !browser.activeInvalid
            onClicked: panel.save()
        }
    }
}
