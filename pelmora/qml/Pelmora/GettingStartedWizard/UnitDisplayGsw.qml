import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The display's resolution, brightness and time-outs on one page; Save
// commits every cached change of the wizard so far.
Item {
    id: page

    property Item panel: null
    property var presenter: Presentation.gettingStartedWizard
    property var settings: Presentation.settings
    property var shownFields: []
    readonly property bool valid: presenter === null || presenter.invalidFields.length === 0
    readonly property alias browser: browser

    readonly property var allowed: [
        ISettings.ScreenResolution, ISettings.ScreenBrightness, ISettings.BacklightOff,
        ISettings.AlarmWindowTimeout, ISettings.AutoLogoutTimer, ISettings.StatusIndicatorBrightness,
        ISettings.AudibleAlarm
    ]

    function buildFields() {
        var fields = []
        var visible = presenter ? presenter.visibleFields : []
        for (var i = 0; i < visible.length; ++i)
            if (allowed.indexOf(Number(visible[i])) >= 0)
                fields.push(Number(visible[i]))
        shownFields = fields
    }
    function write(id, value) {
        if (!presenter || !presenter.validateField(id, String(value)))
            return
        if (value != settings.settingValue(id))
            settings.setSettingValue(id, value)
    }
    function save() {
        browser.revert()
        panel.saveUnitSettings(function() {
            if (presenter.skipNetworkPages)
                panel.done()
            else
                panel.next()
        })
    }
    function setTitle() {
        if (panel)
            panel.title = qsTr("UNIT DISPLAY") + Presentation.translationToken
    }

    Component.onCompleted: buildFields()
    onPanelChanged: setTitle()

    Connections {
        target: page.presenter
        function onReloadOptions() { page.buildFields() }
    }
    Connections {
        target: Presentation
        function onTranslationTokenChanged() { page.setTitle() }
    }

    SettingsBrowser {
        id: browser
        objectName: "displayBrowser"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: buttons.top
        anchors.bottomMargin: 10
        settings: page.settings
        settingsList: page.shownFields
        headerModel: [qsTr("Property") + Presentation.translationToken, qsTr("Value") + Presentation.translationToken]
        propertyColumnWidth: width * 0.45
        onPropertyValueChanged: page.write(fieldId, value)
        // The presenter judges a refused text too: a save says why it holds.
        onFieldValidityChanged: if (page.presenter) page.presenter.validateField(fieldId, text)
    }

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        spacing: Skin.drawer.buttonSpacing
        PanelButton {
            objectName: "cancelButton"
            width: 120
            visible: page.presenter !== null && page.presenter.skipAllowed
            text: qsTr("Cancel") + Presentation.translationToken
            onClicked: {
                browser.revert()
                page.panel.cancel()
            }
        }
        PanelButton {
            objectName: "previousButton"
            width: 120
            text: qsTr("Previous") + Presentation.translationToken
            onClicked: page.panel.back()
        }
        PanelButton {
            objectName: "nextButton"
            width: 120
            skin: Skin.body.activePanelButton
            enabled: page.valid
            text: qsTr("Save") + Presentation.translationToken
            onClicked: page.save()
        }
    }
}
