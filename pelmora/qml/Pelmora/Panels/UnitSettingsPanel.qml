import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The properties of the chosen unit; edits are written on Save.
BasePanel {
    id: panel

    property var presenter: Presentation.unitSettings
    readonly property alias browser: settingsBrowser

    title: qsTr("UNIT PROPERTIES - %1").arg(presenter ? presenter.selectedUnitName : "")
           + Presentation.translationToken

    SettingsBrowser {
        id: settingsBrowser
        objectName: "settingsBrowser"
        x: Skin.body.panel.padding
        y: Skin.body.panel.padding
        width: panel.width - 2 * Skin.body.panel.padding
        height: buttons.y - y - Skin.body.panel.padding
        settings: panel.presenter
        settingsList: panel.presenter ? panel.presenter.unitSettingsFields : []
        propertyColumnWidth: 0.37 * width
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
