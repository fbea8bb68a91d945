import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0

// The technical support screen over the real presenter and the in-memory
// settings: empty site, tag and dates hide their rows, contacts always show.
TestCase {
    id: testCase
    name: "TechnicalSupport"
    when: windowShown
    visible: true
    width: 1000
    height: 700

    Component {
        id: screenComponent
        TechnicalSupportScreen {
            width: 1000
            height: 700
        }
    }

    function panel() {
        var s = createTemporaryObject(screenComponent, testCase)
        tryVerify(function() { return s.primaryPanelItem !== null })
        return s.primaryPanelItem
    }
    function texts(item) {
        var result = []
        for (var i = 0; i < item.children.length; ++i)
            if (item.children[i].text !== undefined)
                result.push(item.children[i].text)
        return result
    }

    function test_rows_data() {
        return [
            { tag: "site", row: "siteRow", setting: ISettings.LocationId, label: "Site" },
            { tag: "tag", row: "tagRow", setting: ISettings.TagNumber, label: "Tag" },
            { tag: "next service", row: "nextServiceRow", setting: ISettings.NextServiceDate, label: "Next Service Date" },
            { tag: "warranty", row: "warrantyRow", setting: ISettings.WarrantyExpiration, label: "Warranty Expiration Date" },
        ]
    }
    function test_rows(data) {
        Settings.setSettingValue(data.setting, "")
        var p = panel()
        compare(p.title, "TECHNICAL SUPPORT")
        var row = findChild(p, data.row)
        verify(!row.visible, "an empty value hides the row")
        Settings.setSettingValue(data.setting, "X-42")
        verify(row.visible)
        compare(texts(row), [data.label, "X-42"])
        Settings.setSettingValue(data.setting, "")
        verify(!row.visible)
    }

    function test_contacts_always_shown() {
        Settings.setSettingValue(ISettings.ServiceLocalName, "")
        Settings.setSettingValue(ISettings.ServiceLocalContactInformation, "")
        var p = panel()
        var local = findChild(p, "localBlock")
        verify(local.visible)
        compare(texts(local), ["", ""])
        Settings.setSettingValue(ISettings.ServiceLocalName, "Service North")
        Settings.setSettingValue(ISettings.ServiceLocalContactInformation, "555 0100")
        compare(texts(local), ["Service North", "555 0100"])
        verify(findChild(p, "webSiteBlock").visible)
        compare(texts(findChild(p, "webSiteBlock"))[0], "Web Site")
        compare(texts(findChild(p, "monitoringBlock"))[0], "Monitoring")
        Settings.setSettingValue(ISettings.OrsanaServiceLocalName, "Remote desk")
        compare(texts(findChild(p, "remoteServiceBlock"))[0], "Remote desk")
    }

    function test_scrolls_only_when_taller() {
        var s = createTemporaryObject(screenComponent, testCase)
        tryVerify(function() { return s.primaryPanelItem !== null })
        var flick = s.primaryPanelItem.flickable
        tryVerify(function() { return flick.contentHeight > 0 })
        verify(flick.contentHeight < flick.height)
        verify(!flick.interactive)
        s.height = 180
        verify(flick.contentHeight > flick.height)
        verify(flick.interactive)
    }
}
