import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// Backs the settings up, or puts them back to their factory values after
// a confirmation. The action type and location are shown as on the unit;
// neither button reads them.
BasePanel {
    id: panel

    property var presenter: Presentation.backupAndRestore
    readonly property alias confirmation: boxes.box

    function askResetToDefaults() {
        boxes.open({
            title: qsTr("RESET TO DEFAULTS") + Presentation.translationToken,
            text: qsTr("Are you sure you want to resetall application settings\nto factory defaults")
                  + Presentation.translationToken,
            buttonModel: [
                { name: qsTr("Continue") + Presentation.translationToken, ActivePath: true,
                  callback: function() { if (panel.presenter) panel.presenter.restoreToDefault() } },
                { name: qsTr("Cancel") + Presentation.translationToken }
            ]
        })
    }

    title: qsTr("backup and restore") + Presentation.translationToken
    onResetPanel: {
        boxes.close()
        actionType.currentIndex = 0
        localDisk.checked = true
    }

    MessageBoxOpener { id: boxes }

    Column {
        anchors.fill: parent
        anchors.margins: Skin.body.panel.padding
        spacing: Skin.body.panel.padding

        ListHeader {
            width: parent.width
            model: ["", qsTr("Value") + Presentation.translationToken]
            sectionSizes: [width / 2, width / 2]
            sortingEnabled: false
        }
        Row {
            width: parent.width
            TextCustom {
                width: parent.width / 2
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Action Type") + Presentation.translationToken
                color: Skin.body.text.fontColor
                font.pixelSize: Skin.body.text.fontSize
                font.family: Skin.body.text.fontName
            }
            ComboBox {
                id: actionType
                objectName: "actionType"
                width: parent.width / 2
                model: [qsTr("Backup") + Presentation.translationToken, qsTr("Restore") + Presentation.translationToken,
                        qsTr("Export") + Presentation.translationToken, qsTr("Import") + Presentation.translationToken]
            }
        }
        Row {
            width: parent.width
            TextCustom {
                width: parent.width / 2
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Location") + Presentation.translationToken
                color: Skin.body.text.fontColor
                font.pixelSize: Skin.body.text.fontSize
                font.family: Skin.body.text.fontName
            }
            RadioButton {
                id: localDisk
                objectName: "localDisk"
                text: qsTr("Local Disk") + Presentation.translationToken
                checked: true
            }
        }
        Row {
            anchors.right: parent.right
            spacing: Skin.body.panel.padding
            PanelButton {
                objectName: "backupButton"
                width: 80
                text: qsTr("Backup") + Presentation.translationToken
                onClicked: if (panel.presenter) panel.presenter.backup()
            }
            PanelButton {
                objectName: "resetToDefaultsButton"
                width: 120
                skin: Skin.body.activePanelButton
                text: qsTr("Reset To Defaults") + Presentation.translationToken
                onClicked: panel.askResetToDefaults()
            }
        }
    }
}
