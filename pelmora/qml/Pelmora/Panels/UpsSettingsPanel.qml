import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The unit settings the administrator may change; edits are written on
// Save. A store that saves a screen's edits as one (saveSettings) judges
// them together: a refused Save writes nothing and keeps the edits, and the
// reason is shown.
BasePanel {
    id: panel

    property var settings: Presentation.settings
    property var settingsList: Presentation.shell ? Presentation.shell.adminUpsSettings : []
    readonly property alias browser: settingsBrowser
    readonly property alias messageBox: boxes.box

    function save() {
        if (!settings || typeof settings.saveSettings !== "function") {
            settingsBrowser.commit()
            return
        }
        if (settings.saveSettings(settingsBrowser.changeList)) {
            settingsBrowser.revert()
            return
        }
        boxes.open({
            title: panel.title,
            horizontalAlignment: Text.AlignLeft,
            text: qsTr("Validation has failed.  Please review the changes made.") + Presentation.translationToken
                  + settings.lastSaveResults(),
            buttonModel: [{ name: qsTr("OK") + Presentation.translationToken, ActivePath: true }]
        })
    }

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
            onClicked: panel.save()
        }
    }
    MessageBoxOpener { id: boxes }
    onResetPanel: settingsBrowser.revert()
}
