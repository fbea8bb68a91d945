import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The unit's identity, ratings, contacts and breakers, eight settings a
// sub-page. A valid value goes into the settings' write cache at once.
Item {
    id: page

    property Item panel: null
    property var presenter: Presentation.gettingStartedWizard
    property var settings: Presentation.settings
    property int subPage: 0
    property var shownFields: []
    readonly property int perPage: 8
    readonly property int subPageCount: Math.max(1, Math.ceil(shownFields.length / perPage))
    readonly property bool lastSubPage: subPage >= subPageCount - 1
    readonly property bool allSkipped: presenter !== null && presenter.skipDisplayPages
                                       && presenter.skipLocalePages && presenter.skipNetworkPages
    readonly property bool valid: presenter === null || presenter.invalidFields.length === 0
    readonly property alias browser: browser
    readonly property alias nextButton: nextButton

    readonly property var allowed: [
        ISettings.UnitName, ISettings.ModelNumber, ISettings.ModelType, ISettings.SystemIdentification,
        ISettings.SerialNumber, ISettings.TagNumber, ISettings.LocationId, ISettings.KvaRating,
        ISettings.BypassKvaRating, ISettings.KvaPerModule, ISettings.NominalVoltage, ISettings.NominalFrequency,
        ISettings.ModuleNumber, ISettings.EnergySavingsConfig, ISettings.ServiceWebSiteContactInformation,
        ISettings.ServiceMonitoringContactInformation, ISettings.ServiceLocalName,
        ISettings.ServiceLocalContactInformation, ISettings.OrsanaServiceLocalName,
        ISettings.OrsanaServiceLocalContactInformation, ISettings.NextServiceDate, ISettings.WarrantyExpiration,
        ISettings.InputWiringType, ISettings.BackFeedBreaker, ISettings.RectifierInputBreakerCB1,
        ISettings.InvertOutputBreaker, ISettings.InternalBypassBreaker, ISettings.StaticSwitchDisconnectSwitch,
        ISettings.ModuleBatteryDisconnect, ISettings.BypassInputBreaker, ISettings.RectifierInputBreaker,
        ISettings.InverterOutputBreaker, ISettings.RectifierFeedBreaker, ISettings.UpsInputBreaker,
        ISettings.MaintenanceBypassBreaker, ISettings.MaintenanceIsolationBreaker, ISettings.SystemBypassBreaker,
        ISettings.UpsSystemOutputBreaker, ISettings.ModuleOutputBreaker, ISettings.LoadBankBreaker,
        ISettings.BatteryIsolationSwitch, ISettings.InputIsolator, ISettings.BypassIsolator,
        ISettings.MaintenanceBypassIsolatorQ3, ISettings.OutputIsolator, ISettings.InputTransformerIsolator,
        ISettings.BypassTransformerIsolator, ISettings.BypassIsolatorQ22, ISettings.OutputIsolatorQEN,
        ISettings.MaintenanceBypassIsolatorQBP, ISettings.OutputIsolationSwitch,
        ISettings.StaticSwitchDisconnectSwitchQ33, ISettings.BatteryCircuitBreaker
    ]
    // The program's own settings start here; the wizard shows whichever of
    // them the presenter names.
    readonly property int customSetting: 126

    function buildFields() {
        var fields = []
        var visible = presenter ? presenter.visibleFields : []
        for (var i = 0; i < visible.length; ++i) {
            var id = Number(visible[i])
            if (allowed.indexOf(id) >= 0 || id >= customSetting)
                fields.push(id)
        }
        shownFields = fields
        if (subPage > subPageCount - 1)
            subPage = subPageCount - 1
    }
    // The rows rebuilt show what is stored or cached again: a refused text
    // they showed is gone, and its field with it.
    function dropRefused() {
        var invalid = presenter ? presenter.invalidFields : []
        for (var i = 0; i < invalid.length; ++i)
            presenter.validateField(Number(invalid[i]), String(settings.settingValue(Number(invalid[i]))))
    }
    function showSubPage(index) {
        browser.revert()
        dropRefused()
        subPage = Math.max(0, Math.min(index, subPageCount - 1))
        if (panel)
            panel.unitSettingsPage = subPage
    }
    function write(id, value) {
        if (!presenter || !presenter.validateField(id, String(value)))
            return
        if (value != settings.settingValue(id))
            settings.setSettingValue(id, value)
    }
    function next() {
        if (!lastSubPage) {
            showSubPage(subPage + 1)
        } else if (allSkipped) {
            panel.saveUnitSettings(function() { panel.done() })
        } else {
            panel.next()
        }
    }
    function setTitle() {
        if (panel)
            panel.title = qsTr("UNIT INFORMATION") + Presentation.translationToken
    }

    Component.onCompleted: buildFields()
    onPanelChanged: {
        setTitle()
        if (panel)
            subPage = Math.max(0, Math.min(panel.unitSettingsPage, subPageCount - 1))
    }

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
        objectName: "unitBrowser"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: buttons.top
        anchors.bottomMargin: 10
        settings: page.settings
        settingsList: page.shownFields.slice(page.subPage * page.perPage, (page.subPage + 1) * page.perPage)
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
        // Without Cancel, the way back to the welcome page and its import.
        PanelButton {
            objectName: "backButton"
            width: 120
            visible: page.presenter !== null && !page.presenter.skipAllowed
            text: qsTr("Back") + Presentation.translationToken
            onClicked: {
                browser.revert()
                page.panel.backToWelcome()
            }
        }
        PanelButton {
            objectName: "previousButton"
            width: 120
            enabled: page.subPage > 0
            text: qsTr("Previous") + Presentation.translationToken
            onClicked: page.showSubPage(page.subPage - 1)
        }
        PanelButton {
            id: nextButton
            objectName: "nextButton"
            width: 120
            skin: Skin.body.activePanelButton
            enabled: page.valid
            text: (page.lastSubPage && page.allSkipped ? qsTr("Save") : qsTr("Next")) + Presentation.translationToken
            onClicked: page.next()
        }
    }
}
