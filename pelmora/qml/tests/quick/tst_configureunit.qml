import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0

// The configure unit and unit properties screens over stand-in presenters
// that keep their settings in the in-memory settings: validation on Save,
// Save and Cancel, the selection lists and the label column.
TestCase {
    id: testCase
    name: "ConfigureUnit"
    when: windowShown
    visible: true
    width: 1000
    height: 700

    readonly property var fields: [ISettings.ServiceLocalName, ISettings.ServiceLocalContactInformation]

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
    }
    // A settings source over the in-memory settings with the configure unit
    // presenter's validation; what the panel asks of it is logged.
    Component {
        id: presenterComponent
        QtObject {
            property var settings: Settings
            property int selectedItem: 0
            property string title: "PANEL BOARD 1"
            property var detailsModel: testCase.fields
            property bool passes: true
            property string results: ""
            property var validated: []
            property int saves: 0
            property var writtenAtSave: []
            // Undefined stands for a presenter without the property.
            property var propertyWidth: undefined
            signal settingChanged(int setting)

            function validate(changes) { validated.push(changes); return passes }
            function lastValidationResults() { return results }
            function saveComplete() { writtenAtSave = settings.writtenSettings(); ++saves }

            function settingValue(s) { return settings.settingValue(s) }
            function setSettingValue(s, v) { settings.setSettingValue(s, v) }
            function settingLabel(s) { return settings.settingLabel(s) }
            function settingType(s) { return settings.settingType(s) }
            function optionsForSetting(s) { return settings.optionsForSetting(s, []) }
            function suffixForSetting(s) { return settings.suffixForSetting(s) }
            function visibilitySetting(s) { return settings.visibilitySetting(s) }
            function visibilityValue(s) { return settings.visibilityValue(s) }
            function minimumValue(s) { return settings.minimumValue(s) }
            function maximumValue(s) { return settings.maximumValue(s) }
            function decimals(s) { return settings.decimals(s) }
            function regExValidator(s) { return settings.regExValidator(s) }
            function params(s) { return settings.params(s) }
            function readOnly(s) { return false }
            function settingsToUpdate(s) { return [] }
            function valueForOption(s, i) { return settings.valueForOption(s, i) }
            function optionForValue(s, v) { return settings.optionForValue(s, v) }
            function settingValueUpdated(d, s, v, changes) { return undefined }
        }
    }
    Component {
        id: shellComponent
        QtObject {
            property var calls: []
            function showMessagePanel(title, message, buttons, modal) { calls.push(["show", message, modal]) }
            function hideMessagePanel() { calls.push("hide") }
        }
    }
    Component {
        id: detailsComponent
        ConfigureUnitDetailsPanel {
            width: 590
            height: 600
        }
    }
    Component {
        id: unitPanelComponent
        UnitSettingsPanel {
            width: 600
            height: 600
        }
    }
    Component {
        id: listComponent
        UnitListPanel {
            width: 400
            height: 600
        }
    }
    Component {
        id: unitsComponent
        QtObject {
            property var unitListModel: Presentation.shell.tableOf([["1", "A", "On", "UPS 1"],
                                                                    ["2", "B", "On", "UPS 2"],
                                                                    ["3", "C", "Off", "UPS 3"]])
            property int selectedUnit: 0
            property string selectedUnitName: "UPS " + (selectedUnit + 1)
            property var unitSettingsFields: testCase.fields
            property var settings: Settings

            function settingValue(s) { return settings.settingValue(s) }
            function setSettingValue(s, v) { return settings.setSettingValue(s, v) }
            function settingLabel(s) { return settings.settingLabel(s) }
            function settingType(s) { return settings.settingType(s) }
            function optionsForSetting(s) { return settings.optionsForSetting(s, []) }
            function suffixForSetting(s) { return settings.suffixForSetting(s) }
            function visibilitySetting(s) { return settings.visibilitySetting(s) }
            function visibilityValue(s) { return settings.visibilityValue(s) }
            function minimumValue(s) { return settings.minimumValue(s) }
            function maximumValue(s) { return settings.maximumValue(s) }
            function decimals(s) { return settings.decimals(s) }
            function regExValidator(s) { return settings.regExValidator(s) }
            function params(s) { return settings.params(s) }
            function readOnly(s) { return false }
            function settingsToUpdate(s) { return [] }
            function valueForOption(s, i) { return settings.valueForOption(s, i) }
            function optionForValue(s, v) { return settings.optionForValue(s, v) }
        }
    }
    Component {
        id: screenComponent
        ConfigureUnitScreen {
            width: 1000
            height: 700
        }
    }

    function init() {
        Settings.presetSetting(ISettings.ServiceLocalName, "Plant room")
        Settings.presetSetting(ISettings.ServiceLocalContactInformation, "Desk 4")
        Settings.clearWritten()
    }
    function cleanup() {
        var list = flyoutFog.popups()
        for (var i = 0; i < list.length; ++i)
            list[i].destroy()
        tryCompare(flyoutFog, "popupCount", 0)
    }
    function findChild(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = findChild(item.children[i], name)
            if (found)
                return found
        }
        return null
    }
    function createDetails(passes, results) {
        var presenter = createTemporaryObject(presenterComponent, testCase, { passes: passes, results: results })
        var shell = createTemporaryObject(shellComponent, testCase)
        var panel = createTemporaryObject(detailsComponent, testCase, { presenter: presenter, shell: shell })
        tryVerify(function() { return panel.browser.propertyBrowser.model.length === 2 })
        return panel
    }

    function test_failed_validation_writes_nothing_and_keeps_the_edits() {
        var panel = createDetails(false, "\nFeeder 3: the CT ratio exceeds the breaker rating.")
        panel.browser.injectPropertyChange(ISettings.ServiceLocalName, "Basement")
        var save = findChild(panel, "saveButton")
        verify(save.enabled)
        mouseClick(save)

        tryVerify(function() { return panel.messageBox !== null })
        compare(panel.messageBox.text, "Validation has failed.  Please review the changes made."
                                       + "\nFeeder 3: the CT ratio exceeds the breaker rating.")
        compare(panel.messageBox.title, "PANEL BOARD 1")
        compare(panel.messageBox.horizontalAlignment, Text.AlignLeft)
        compare(panel.messageBox.buttonModel.length, 1)
        compare(panel.messageBox.buttonModel[0].name, "OK")
        compare(panel.shell.calls, [["show", "Waiting for the validation of the settings to complete...", true], "hide"])

        // The presenter saw the edit by setting number; nothing was written.
        compare(panel.presenter.validated.length, 1)
        compare(panel.presenter.validated[0][ISettings.ServiceLocalName], "Basement")
        compare(Settings.writtenSettings(), [])
        compare(panel.presenter.saves, 0)
        verify(panel.browser.edit)
        compare(panel.browser.changeList[ISettings.ServiceLocalName], "Basement")
        verify(save.enabled)
        compare(Settings.settingValue(ISettings.ServiceLocalName), "Plant room")
    }

    function test_passed_validation_writes_then_completes_once() {
        var panel = createDetails(true, "")
        panel.browser.injectPropertyChange(ISettings.ServiceLocalName, "Basement")
        panel.browser.injectPropertyChange(ISettings.ServiceLocalContactInformation, "Desk 9")
        mouseClick(findChild(panel, "saveButton"))

        tryCompare(panel.presenter, "saves", 1)
        // Written before the save was completed.
        compare(panel.presenter.writtenAtSave.sort(), [ISettings.ServiceLocalName, ISettings.ServiceLocalContactInformation].sort())
        compare(Settings.settingValue(ISettings.ServiceLocalName), "Basement")
        compare(panel.shell.calls[panel.shell.calls.length - 1], "hide")
        verify(!panel.browser.edit)
        compare(panel.messageBox, null)
        compare(flyoutFog.popupCount, 0)
        wait(20)
        compare(panel.presenter.saves, 1)
    }

    function test_cancel_drops_the_edits() {
        var panel = createDetails(true, "")
        var cancel = findChild(panel, "cancelButton")
        verify(!cancel.enabled)
        panel.browser.injectPropertyChange(ISettings.ServiceLocalName, "Basement")
        verify(cancel.enabled)
        mouseClick(cancel)
        verify(!panel.browser.edit)
        tryVerify(function() { return panel.browser.propertyBrowser.model.length === 2 })
        compare(Settings.writtenSettings(), [])
        compare(panel.presenter.validated.length, 0)
    }

    function test_label_column_data() {
        return [
            { tag: "presenter's own width", propertyWidth: 0.5, item: 1, fraction: 0.5 },
            { tag: "first item", propertyWidth: undefined, item: 0, fraction: 0.70 },
            { tag: "other item", propertyWidth: undefined, item: 2, fraction: 0.65 }
        ]
    }
    function test_label_column(data) {
        var presenter = createTemporaryObject(presenterComponent, testCase, { selectedItem: data.item })
        if (data.propertyWidth !== undefined)
            presenter.propertyWidth = data.propertyWidth
        var panel = createTemporaryObject(detailsComponent, testCase,
                                          { presenter: presenter, shell: createTemporaryObject(shellComponent, testCase) })
        fuzzyCompare(panel.browser.propertyColumnWidth, panel.browser.width * data.fraction, 0.01)
    }

    function test_screen_splits_the_width() {
        var screen = createTemporaryObject(screenComponent, testCase)
        var area = screen.fullPanelWidth
        fuzzyCompare(screen.primaryPanelItem.width, 0.41 * area, 0.5)
        fuzzyCompare(screen.secondPanelItem.width, 0.59 * area - screen.spacing, 0.5)
        compare(screen.primaryPanelItem.title, "CONFIGURE UNIT SETTINGS")
    }

    function test_unit_properties_save_and_cancel() {
        var presenter = createTemporaryObject(unitsComponent, testCase, { selectedUnit: 1 })
        var panel = createTemporaryObject(unitPanelComponent, testCase, { presenter: presenter })
        compare(panel.title, "UNIT PROPERTIES - UPS 2")
        compare(panel.browser.propertyBrowser.model.length, 2)
        fuzzyCompare(panel.browser.propertyColumnWidth, 0.37 * panel.browser.width, 0.01)
        var save = findChild(panel, "saveButton")
        var cancel = findChild(panel, "cancelButton")
        verify(!save.enabled && !cancel.enabled)

        panel.browser.injectPropertyChange(ISettings.ServiceLocalName, "Basement")
        verify(save.enabled && cancel.enabled)
        mouseClick(cancel)
        compare(Settings.writtenSettings(), [])
        verify(!save.enabled)

        panel.browser.injectPropertyChange(ISettings.ServiceLocalContactInformation, "Desk 9")
        mouseClick(save)
        compare(Settings.writtenSettings(), [ISettings.ServiceLocalContactInformation])
        compare(Settings.settingValue(ISettings.ServiceLocalContactInformation), "Desk 9")
        verify(!save.enabled && !cancel.enabled)

        // A reset drops edits not saved.
        panel.browser.injectPropertyChange(ISettings.ServiceLocalName, "Basement")
        panel.resetPanel()
        verify(!panel.browser.edit)
    }

    function test_unit_list_follows_the_selection() {
        var presenter = createTemporaryObject(unitsComponent, testCase)
        var panel = createTemporaryObject(listComponent, testCase, { presenter: presenter })
        compare(panel.title, "UNIT")
        panel.clickRow(2)
        compare(presenter.selectedUnit, 2)
        presenter.selectedUnit = 1
        compare(panel.table.currentIndex, 1)
        panel.resetPanel()
        compare(presenter.selectedUnit, 0)
        compare(panel.table.currentIndex, 0)
    }
}
