import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The welcome page: what the unit is, the steps ahead, and the way in. A
// locked display shows why and whom to call instead, and offers nothing.
FullScreenPanel {
    id: page

    property var presenter: Presentation.gettingStartedWizard
    property var settings: Presentation.settings
    // The unit's ratings as the About screen shows them; empty while unknown.
    property var about: Presentation.about
    readonly property var gsSkin: Skin.drawer.gettingStarted
    readonly property bool locked: presenter ? presenter.locked : false
    // Bumped on every change of a shown setting, so the texts read again.
    property int revision: 0

    signal skipClicked()
    signal importClicked()
    signal configureClicked()

    function value(setting) {
        var v = revision >= 0 && settings ? settings.settingValue(setting) : undefined
        return v === undefined || v === null ? "" : String(v)
    }
    function rating(name) {
        var v = about ? about[name] : undefined
        return v === undefined || v === null ? "" : String(v)
    }
    // The page groups still to go through, in order.
    function steps() {
        var list = []
        if (!presenter)
            return list
        if (!presenter.skipDisplayPages)
            list.push(qsTr("Unit Information"))
        if (!presenter.skipLocalePages)
            list.push(qsTr("Display Information"))
        if (!presenter.skipNetworkPages)
            list.push(qsTr("Network Settings"))
        return list
    }
    function introText() {
        if (presenter && presenter.importSupported)
            return qsTr("Either Configure the System or Import a configuration to proceed.")
        var count = steps().length
        return count > 0 ? qsTr("Configuring the Pelmo display is fast, just complete %1 steps.").arg(count) : ""
    }
    function lockedText() {
        var message = presenter ? presenter.lockedMsg : ""
        return message !== "" ? message
                               : qsTr("The Pelmo display is currently locked.\nPlease contact customer service")
    }

    Connections {
        target: page.settings
        ignoreUnknownSignals: true
        function onSettingChanged(setting) {
            var shown = [ISettings.ModelType, ISettings.ModelNumber,
                         ISettings.UnitVersion, ISettings.LocationId, ISettings.TagNumber,
                         ISettings.ServiceLocalName, ISettings.ServiceLocalContactInformation]
            if (shown.indexOf(setting) >= 0)
                page.revision++
        }
    }

    Column {
        id: content
        anchors.fill: parent
        anchors.margins: 20
        spacing: page.gsSkin.spacing

        Header1Text {
            objectName: "unitText"
            text: page.value(ISettings.ModelType) + " " + page.value(ISettings.ModelNumber)
        }
        TextCustom {
            objectName: "ratingText"
            visible: page.rating("namePlateRating") !== ""
            text: qsTr("Name Plate Rating: ") + Presentation.translationToken + page.rating("namePlateRating")
                  + qsTr(" kVA")
            color: page.gsSkin.fontColor
            font.pixelSize: page.gsSkin.textFontSize
        }
        TextCustom {
            objectName: "capacityText"
            visible: page.rating("configuredCapacity") !== ""
            text: qsTr("Configured Capacity: ") + Presentation.translationToken + page.rating("configuredCapacity")
                  + qsTr(" kVA")
            color: page.gsSkin.fontColor
            font.pixelSize: page.gsSkin.textFontSize
        }
        TextCustom {
            objectName: "versionText"
            text: qsTr("Version: ") + Presentation.translationToken + page.value(ISettings.UnitVersion)
            color: page.gsSkin.fontColor
            font.pixelSize: page.gsSkin.textFontSize
        }
        Item { width: 1; height: page.gsSkin.spacing }

        // Not locked: the way through the wizard.
        Column {
            objectName: "stepsColumn"
            visible: !page.locked
            spacing: page.gsSkin.spacing
            TextCustom {
                objectName: "introText"
                text: page.introText() + Presentation.translationToken
                color: page.gsSkin.fontColor
                font.pixelSize: page.gsSkin.textFontSize
            }
            Repeater {
                model: page.steps()
                delegate: TextCustom {
                    objectName: "step" + index
                    text: (index + 1) + ". " + modelData + Presentation.translationToken
                    color: page.gsSkin.stepColor
                    font.pixelSize: page.gsSkin.textFontSize
                }
            }
        }

        // Locked: why, where and whom to call.
        Column {
            objectName: "lockedColumn"
            visible: page.locked
            spacing: page.gsSkin.spacing
            TextCustom {
                objectName: "lockedText"
                text: page.lockedText() + Presentation.translationToken
                color: page.gsSkin.stepColor
                font.pixelSize: page.gsSkin.textFontSize + 6
            }
            TextCustom {
                objectName: "siteText"
                visible: page.value(ISettings.LocationId) !== ""
                text: qsTr("Site") + Presentation.translationToken + ": " + page.value(ISettings.LocationId)
                color: page.gsSkin.fontColor
                font.pixelSize: page.gsSkin.textFontSize
            }
            TextCustom {
                objectName: "tagText"
                visible: page.value(ISettings.TagNumber) !== ""
                text: qsTr("Tag") + Presentation.translationToken + ": " + page.value(ISettings.TagNumber)
                color: page.gsSkin.fontColor
                font.pixelSize: page.gsSkin.textFontSize
            }
            TextCustom {
                objectName: "contactText"
                text: page.value(ISettings.ServiceLocalName) + "\n" + page.value(ISettings.ServiceLocalContactInformation)
                color: page.gsSkin.fontColor
                font.pixelSize: page.gsSkin.textFontSize
            }
        }
    }

    PanelButton {
        id: importButton
        objectName: "importButton"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 20
        width: 220
        visible: page.presenter ? page.presenter.importSupported : false
        enabled: !page.locked
        text: qsTr("Import Configuration") + Presentation.translationToken
        onClicked: page.importClicked()
    }
    Row {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        spacing: Skin.drawer.buttonSpacing
        PanelButton {
            id: skipButton
            objectName: "skipButton"
            width: 200
            visible: page.presenter ? page.presenter.skipAllowed : false
            enabled: !page.locked
            text: qsTr("Skip Configuration") + Presentation.translationToken
            onClicked: page.skipClicked()
        }
        PanelButton {
            id: configureButton
            objectName: "configureButton"
            width: 200
            skin: Skin.body.activePanelButton
            enabled: !page.locked
            text: qsTr("Configure this Unit") + Presentation.translationToken
            onClicked: page.configureClicked()
        }
    }
}
