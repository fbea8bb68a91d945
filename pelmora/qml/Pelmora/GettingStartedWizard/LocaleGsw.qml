import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import "../Util/SettingsRows.js" as Rows

// Clock, time zone, country and language, eight settings a sub-page, each
// written to the settings' write cache as it is chosen. The time zone's
// region offers only the regions of the chosen country.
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
    readonly property bool lastPage: presenter !== null && presenter.skipDisplayPages && presenter.skipNetworkPages
    readonly property bool valid: presenter === null || presenter.invalidFields.length === 0
    readonly property alias browser: browser
    property bool _building: false

    readonly property var allowed: [
        ISettings.TimeProtocol, ISettings.NetworkTimeType, ISettings.NetworkTimeDNS, ISettings.NetworkTimeIP,
        ISettings.Date, ISettings.DateFormat, ISettings.Time, ISettings.TimeFormat, ISettings.TimeZoneCountry,
        ISettings.TimeZoneRegion, ISettings.Country, ISettings.Language, ISettings.MeasurementSystem
    ]

    function buildFields() {
        var visible = presenter ? presenter.visibleFields : []
        var fields = []
        for (var i = 0; i < allowed.length; ++i)
            for (var j = 0; j < visible.length; ++j)
                if (Number(visible[j]) === allowed[i]) {
                    fields.push(allowed[i])
                    break
                }
        shownFields = fields
        if (subPage > subPageCount - 1)
            subPage = subPageCount - 1
        buildRows()
    }
    // The regions of the current country, without the country.
    function regions() {
        var country = String(settings.settingValue(ISettings.TimeZoneCountry))
        var all = settings.optionsForSetting(ISettings.TimeZoneRegion, [])
        var list = []
        for (var i = 0; i < all.length; ++i)
            if (all[i].indexOf(country + "/") === 0)
                list.push(all[i].substring(country.length + 1))
        return list
    }
    function buildRows() {
        var rows = []
        var fields = shownFields.slice(subPage * perPage, (subPage + 1) * perPage)
        for (var i = 0; i < fields.length; ++i) {
            var row = Rows.buildRow(settings, fields[i], i, false, false, {})
            if (fields[i] === ISettings.TimeZoneRegion) {
                var list = regions()
                var at = list.indexOf(String(settings.settingValue(ISettings.TimeZoneRegion)))
                row.type = "combo"
                row.values = list
                row["default"] = at < 0 ? 0 : at
            }
            row.shown = Rows.rowVisible(row, settings, {})
            rows.push(row)
        }
        _building = true
        browser.model = []
        browser.model = rows
        _building = false
    }
    // The native value of an editor's value.
    function nativeValue(id, value) {
        if (id === ISettings.TimeZoneRegion) {
            var list = regions()
            var index = Number(value)
            return index >= 0 && index < list.length ? list[index] : list[0]
        }
        return Rows.storedValue(settings, id, value, {})
    }
    function storedText(id, row) {
        var stored = settings.settingValue(id)
        if (stored instanceof Date && (row.type === "date" || row.type === "time"))
            return row.type === "date" ? stored.toLocaleDateString(Qt.locale(), row.params)
                                       : stored.toLocaleTimeString(Qt.locale(), row.params)
        return stored
    }
    function edited(fieldId, value) {
        if (_building)
            return
        var id = Number(fieldId)
        var row = null
        for (var i = 0; i < browser.model.length; ++i)
            if (browser.model[i].fieldId === id)
                row = browser.model[i]
        if (!row)
            return
        var stored = nativeValue(id, value)
        if (stored != storedText(id, row))
            settings.setSettingValue(id, stored)
        // The store's write of the protocol sets the time configuration
        // that follows it.
        if (id === ISettings.TimeProtocol || id === ISettings.TimeZoneCountry || id === ISettings.NetworkTimeType)
            Qt.callLater(buildRows)
    }
    function showSubPage(index) {
        subPage = Math.max(0, Math.min(index, subPageCount - 1))
        if (panel)
            panel.localeSettingsPage = subPage
        buildRows()
    }
    function previous() {
        if (subPage > 0)
            showSubPage(subPage - 1)
        else
            panel.back()
    }
    function next() {
        if (!lastSubPage) {
            showSubPage(subPage + 1)
        } else if (lastPage) {
            panel.saveUnitSettings(function() { panel.done() })
        } else {
            panel.next()
        }
    }
    function setTitle() {
        if (panel)
            panel.title = qsTr("LOCALE INFORMATION") + Presentation.translationToken
    }

    Component.onCompleted: buildFields()
    onPanelChanged: {
        setTitle()
        if (panel && panel.localeSettingsPage !== subPage)
            showSubPage(panel.localeSettingsPage)
    }

    Connections {
        target: page.presenter
        function onReloadOptions() { page.buildFields() }
    }
    Connections {
        target: Presentation
        function onTranslationTokenChanged() { page.setTitle() }
    }

    PropertyBrowser {
        id: browser
        objectName: "localeBrowser"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.bottom: buttons.top
        anchors.bottomMargin: 10
        width: parent.width * 0.7
        propertyColumnWidth: width * 0.45
        propertyRowHeight: Skin.body.propertyBrowser.propertyRowHeight * 1.1
        headerModel: [qsTr("Property") + Presentation.translationToken, qsTr("Value") + Presentation.translationToken]
        delegate: PropertyEditor {
            visible: propertyModel.shown !== false
            onPropertyValueChanged: page.edited(fieldId, value)
        }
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
            onClicked: page.panel.cancel()
        }
        PanelButton {
            objectName: "previousButton"
            width: 120
            text: qsTr("Previous") + Presentation.translationToken
            onClicked: page.previous()
        }
        PanelButton {
            objectName: "nextButton"
            width: 120
            skin: Skin.body.activePanelButton
            enabled: page.valid
            text: (page.lastSubPage && page.lastPage ? qsTr("Save") : qsTr("Next")) + Presentation.translationToken
            onClicked: page.next()
        }
    }
}
