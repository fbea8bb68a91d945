// The unit configuration with a board chosen and one setting edited:
//   xvfb-run -a build/release/bin/qml_screenshot pelmora/qml/tests/screenshots/ConfigureUnit.qml configureunit.png
import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import "qrc:/Pelmora/Panels"

Rectangle {
    width: Skin.body.width
    height: Skin.body.height
    color: Skin.body.color

    // A presenter over the stand-in settings.
    QtObject {
        id: standIn
        property var settings: Presentation.settings
        property var items: Presentation.shell.tableOf([["Unit"], ["Panel Board 1"], ["Panel Board 2"],
                                                        ["Sub-feed 1"], ["Transformer"]])
        property int selectedItem: 0
        property string title: "PANEL BOARD 1"
        property var detailsModel: [ISettings.ServiceLocalName, ISettings.ServiceLocalContactInformation,
                                    ISettings.TimeProtocol, ISettings.DateFormat, ISettings.TimeFormat]
        property real propertyWidth: 0.55
        function validate(changes) { return true }
        function lastValidationResults() { return "" }
        function saveComplete() {}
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
    Component.onCompleted: {
        Presentation.settings.setSettingValue(ISettings.ServiceLocalName, "Plant room 2")
        Presentation.settings.setSettingValue(ISettings.ServiceLocalContactInformation, "Facilities desk, ext. 4410")
    }
    PanelScreen {
        id: screen
        anchors.fill: parent
        panelCount: 2
        widthOffset: -(0.09 * fullPanelWidth - spacing / 2)
        primaryPanel: Component { ConfigureUnitPanel { presenter: standIn } }
        secondPanel: Component { ConfigureUnitDetailsPanel { presenter: standIn } }
    }
    Timer {
        interval: 50
        running: true
        onTriggered: {
            screen.primaryPanelItem.clickRow(1)
            screen.secondPanelItem.browser.injectPropertyChange(ISettings.ServiceLocalName, "Basement east")
        }
    }
    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
        z: 99
    }
}
