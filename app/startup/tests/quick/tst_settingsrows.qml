import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0
import App 1.0

// The number rows of the settings screens over the program's settings store
// and the presenters that forward to it: a row judges an entry by the rule
// the store holds every write of the setting to.
TestCase {
    id: testCase
    name: "SettingsRows"
    when: windowShown
    visible: true
    width: 900
    height: 700

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
    }
    Component {
        id: browserComponent
        SettingsBrowser {
            width: 800
            height: 600
        }
    }

    function cleanup() {
        unit.setRole(IShellPresenter.AdminRole)
    }

    // The equalize charge voltage is kept on its step of 0.01 between 2.3 and
    // 2.5 volts per cell.
    function test_numberRowsAskTheStoresRule_data() {
        var rows = [
            { text: "2.34", hint: "" },
            { text: "2.345", hint: "is not on its step of 0.01" },
            { text: "2.6", hint: "is outside its range of 2.3 to 2.5" }
        ]
        var sources = [
            { name: "store", source: function() { return Presentation.settings } },
            { name: "battery", source: function() { return Presentation.batterySettings } }
        ]
        var data = []
        for (var s = 0; s < sources.length; ++s)
            for (var r = 0; r < rows.length; ++r)
                data.push({ tag: sources[s].name + " " + rows[r].text, source: sources[s].source,
                            text: rows[r].text, hint: rows[r].hint })
        return data
    }
    function test_numberRowsAskTheStoresRule(data) {
        unit.setRole(IShellPresenter.ServiceRole)
        var setting = ISettings.EqualizeChargeVoltage
        var store = Presentation.settings
        verify(store.setSettingValue(setting, 2.4))
        var browser = createTemporaryObject(browserComponent, testCase, { settings: data.source() })
        browser.settingsList = [setting]
        var editor = browser.propertyBrowser.rowItem(browser.rowOfSetting[setting])
        tryVerify(function() { return editor.settled })
        var field = findChild(editor, "lineEdit")
        verify(field !== null)

        field.text = data.text
        var taken = data.hint === ""
        compare(editor.isValid, taken)
        compare(browser.activeInvalid, !taken)
        if (!taken) {
            compare(findChild(field, "invalidHint").text, data.hint)
            compare(browser.changeList[setting], undefined)
            compare(store.setSettingValue(setting, Number(data.text)), false)
            compare(Number(store.settingValue(setting)), 2.4)
            return
        }
        compare(Number(browser.changeList[setting]), Number(data.text))
        browser.commit()
        compare(Number(store.settingValue(setting)), Number(data.text))
    }
}
