import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The unit settings the administrator may change; edits are written on
// Save.
BasePanel {
    id: panel

    property var settings: Presentation.settings
    property var settingsList: Presentation.shell ? Presentation.shell.adminUpsSettings : []
    readonly property alias browser: settingsBrowser

    title: qsTr("SETTINGS") + Presentation.translationToken

    SettingsBrowser {
        id: settingsBrowser
        objectName: "settingsBrowser"
        x: Skin.body.panel.padding
        y: Skin.body.panel.padding
        width: panel.width - 2 * Skin.body.panel.padding
        height: buttons.y - y - Skin.body.panel.padding
        settings: panel.settings
        settingsList: panel.settingsList
        propertyRowHeight: 1.1 * Skin.body.propertyBrowser.propertyRowHeight
        propertyColumnWidth: 0.48 * width
        headerModel: []
        rowSpacing: 5
    }
    Row {
        id: buttons
        anchors { right: parent.right; bottom: parent.bottom; margins: Skin.body.panel.padding }
        spacing: 10
        PanelButton {
            objectName: "cancelButton"
            width: 70
            enabled: settingsBrowser.edit || settingsBrowser.activeInvalid
            text: qsTr("Cancel") + Presentation.translationToken
            onClicked: settingsBrowser.revert()
        }
        PanelButton {
            objectName: "saveButton"
            width: 70
            enabled: settingsBrowser.edit && !settingsBrowser.activeInvalid
            skin: Skin.body.activePanelButton
            text: qsTr("Save") + Presentation.translationToken
            onClicked: settingsBrowser.commit()
        }
    }
    onResetPanel: settingsBrowser.revert()
}
