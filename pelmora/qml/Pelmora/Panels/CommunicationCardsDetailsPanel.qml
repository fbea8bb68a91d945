import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The selected card's identity and IPv4 configuration. Who may change what
// is asked of the presenter again whenever somebody logs in or out.
BasePanel {
    id: panel

    property var presenter: Presentation.communicationCards
    readonly property alias browser: browser
    readonly property alias cancelButton: cancelButton
    readonly property alias saveButton: saveButton

    title: qsTr("COMMUNICATION CARD DETAILS") + Presentation.translationToken
    system: true

    onResetPanel: browser.revert()

    Connections {
        target: Presentation.shell
        ignoreUnknownSignals: true
        function onUserRoleChanged() { browser.revert() }
    }

    SettingsBrowser {
        id: browser
        objectName: "cardBrowser"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        anchors.margins: 10
        visible: panel.presenter !== null && panel.presenter.selectedCard !== -1
        settings: panel.presenter
        settingsList: panel.presenter ? panel.presenter.commSettingsFields : []
        headerModel: []
        rowSpacing: 5
        propertyColumnWidth: width * 0.4
    }

    Row {
        id: footer
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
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
            onClicked: browser.commit()
        }
    }
}
