import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// Unit software versions the shell offers: the installed one, the ones
// available, and the upgrade after a confirmation (or the refusal when the
// system cannot be upgraded now).
Panel {
    id: panel

    property var shellPresenter: Presentation.shell
    // "initial", "confirm" or "refused".
    property string mode: "initial"
    property var versions: []
    property string currentVersion: ""

    signal resetPanel()

    function rebuild() {
        versions = shellPresenter ? shellPresenter.availableUpgradeVersions : []
        currentVersion = Presentation.settings ? String(Presentation.settings.settingValue(ISettings.UnitVersion)) : ""
    }
    function upgrade() {
        if (mode === "initial")
            mode = shellPresenter.canUpgrade ? "confirm" : "refused"
        else if (mode === "confirm")
            shellPresenter.doUpgrade()
    }

    title: qsTr("SERVICE UPGRADE") + Presentation.translationToken
    system: true

    onResetPanel: rebuild()
    onVisibleChanged: if (visible) resetPanel()
    Component.onCompleted: rebuild()

    Connections {
        target: panel.shellPresenter
        function onAvailableUpgradeVersionsChanged() { panel.rebuild() }
    }

    Column {
        anchors.fill: parent
        anchors.margins: 10
        spacing: 10
        BodyText {
            objectName: "message"
            width: parent.width
            wrapMode: Text.WordWrap
            text: (panel.mode === "confirm"
                   ? qsTr("Your system will now be upgraded to a new software version. Please confirm that you want to proceed with the upgrade.")
                   : panel.mode === "refused"
                     ? qsTr("The system is not in the correct operational state to perform the upgrade. See the event logs for more details. Contact your technical support provider if more assistance is needed.")
                     : panel.versions.length === 0 ? qsTr("No software available for upgrade.")
                                                   : qsTr("A new version of software is available for your system."))
                  + Presentation.translationToken
        }
        Grid {
            visible: panel.mode === "initial"
            columns: 2
            columnSpacing: 20
            rowSpacing: 8
            BodyText { text: qsTr("Current Version:") + Presentation.translationToken }
            BodyText { objectName: "currentVersion"; text: panel.currentVersion }
            BodyText { text: qsTr("Available Versions:") + Presentation.translationToken }
            ComboBox {
                objectName: "versionBox"
                width: 250
                model: panel.versions
                onCurrentIndexChanged: if (panel.shellPresenter && panel.versions.length > 0)
                                           panel.shellPresenter.currentSelectedVersionChanged(currentIndex)
            }
        }
        BodyText {
            visible: panel.mode === "initial" && panel.versions.length > 0
            text: qsTr("Touch Upgrade to proceed with installation of the upgrade.") + Presentation.translationToken
        }
    }
    Row {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        spacing: 10
        PanelButton {
            objectName: "cancelButton"
            width: 100
            visible: panel.mode === "confirm"
            text: qsTr("Cancel") + Presentation.translationToken
            onClicked: panel.mode = "initial"
        }
        PanelButton {
            objectName: "upgradeButton"
            width: 100
            visible: panel.mode !== "refused"
            enabled: panel.versions.length > 0
            skin: Skin.body.activePanelButton
            text: qsTr("Upgrade") + Presentation.translationToken
            onClicked: panel.upgrade()
        }
    }
}
