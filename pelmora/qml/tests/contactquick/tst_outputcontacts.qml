import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import "contrast.js" as Contrast

// The output contact screen: the event list from the presenter's filters,
// the delay of the "EPO" event, read-only contacts, Save and Cancel.
TestCase {
    id: testCase
    name: "OutputContacts"
    when: windowShown
    visible: true
    width: 1000
    height: 600

    readonly property var contacts: Presentation.outputContactSettings
    readonly property var events: ["None", "Summary (Any active alarm)", "EPO"]

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
        z: 10
    }
    Component {
        id: screenComponent
        OutputContactSettingsScreen {
            width: 1000
            height: 600
        }
    }
    // The screen on the frame's background, as the program shows it.
    Component {
        id: shotComponent
        Rectangle {
            width: 1000
            height: 600
            color: Skin.body.color
            OutputContactSettingsScreen {
                anchors.fill: parent
            }
        }
    }
    Component {
        id: detailsComponent
        OutputContactDetailsPanel {
            width: 500
            height: 600
        }
    }

    // A row once the list has laid it out.
    function rowAt(grid, row) {
        tryVerify(function() { return grid.listView.itemAtIndex(row) !== null })
        return grid.listView.itemAtIndex(row)
    }

    function init() {
        contacts.selectedOutputContact = -1
        contacts.setReadOnly(false)
        contacts.setFilters(events, 1)
        contacts.setStoredDelay(0.5)
        contacts.clearWrites()
    }

    // The labels read against the panel's dark body.
    function test_labels_stand_out() {
        contacts.selectedOutputContact = 0
        var panel = createTemporaryObject(detailsComponent, testCase)
        panel.eventCombo.currentIndex = 2
        verify(panel.delaySlider.visible)
        var texts = ["Assigned Event", findChild(panel, "delayLabel").text]
        for (var i = 0; i < texts.length; ++i) {
            var label = Contrast.textItem(panel, texts[i])
            verify(label, texts[i])
            var r = Contrast.ratio(label.color, Skin.body.panel.body.bgColorTop)
            verify(r >= 4.5, texts[i] + ": contrast " + r.toFixed(2))
        }
    }

    function test_list_selects_first_contact() {
        compare(contacts.selectedOutputContact, -1)
        var screen = createTemporaryObject(screenComponent, testCase)
        var list = screen.primaryPanelItem
        compare(list.title, "OUTPUT CONTACT")
        compare(contacts.selectedOutputContact, 0)
        compare(screen.secondPanelItem.title, "Output Contact 1")
        tryCompare(list.grid, "count", 2)
        mouseClick(rowAt(list.grid, 1))
        compare(contacts.selectedOutputContact, 1)
        compare(screen.secondPanelItem.title, "Output Contact 2")
        contacts.selectedOutputContact = 0
        compare(list.grid.currentIndex, 0)
    }

    function test_events_and_delay() {
        contacts.selectedOutputContact = 0
        var panel = createTemporaryObject(detailsComponent, testCase)
        compare(panel.eventCombo.model, events)
        compare(panel.eventCombo.currentIndex, 1)
        verify(!panel.eventCombo.readOnly)
        verify(!panel.delaySlider.visible)
        verify(!panel.edited)

        panel.eventCombo.currentIndex = 2
        verify(panel.edited)
        verify(panel.delaySlider.visible)
        compare(panel.delaySlider.minimum, 0.1)
        compare(panel.delaySlider.maximum, 5.0)
        compare(panel.delaySlider.step, 0.1)
        compare(panel.delayLabel.text, "Shunt Trip Duration 0.5s")
        panel.delaySlider.value = 2.3
        compare(panel.delayLabel.text, "Shunt Trip Duration 2.3s")

        mouseClick(panel.cancelButton)
        compare(panel.eventCombo.currentIndex, 1)
        compare(panel.delaySlider.value, 0.5)
        verify(!panel.delaySlider.visible)
        verify(!panel.edited)
        compare(contacts.writes(), [])
    }

    // Save writes the delay, then every event's flag.
    function test_save() {
        contacts.selectedOutputContact = 0
        var panel = createTemporaryObject(detailsComponent, testCase)
        panel.eventCombo.currentIndex = 2
        panel.delaySlider.value = 1.5
        mouseClick(panel.saveButton)
        compare(contacts.writes(), ["delay=1.5", "filter 0=0", "filter 1=0", "filter 2=1"])
        verify(!panel.edited)
        compare(panel.activeEntry, 2)
        verify(!panel.saveButton.enabled)
    }

    function test_empty_event_list_saves_only_the_delay() {
        contacts.selectedOutputContact = 0
        contacts.setFilters([], -1)
        var panel = createTemporaryObject(detailsComponent, testCase)
        compare(panel.eventCombo.count, 0)
        panel.delaySlider.value = 3
        verify(panel.saveButton.enabled)
        mouseClick(panel.saveButton)
        compare(contacts.writes(), ["delay=3"])
    }

    function test_read_only_contact() {
        contacts.selectedOutputContact = 1
        var panel = createTemporaryObject(detailsComponent, testCase)
        verify(!panel.eventCombo.readOnly)
        contacts.setReadOnly(true)
        verify(panel.eventCombo.readOnly)
        verify(panel.delaySlider.readOnly)
    }

    // A stored delay changed elsewhere shows at once and ends the edit.
    function test_outside_delay_change() {
        contacts.selectedOutputContact = 0
        contacts.setFilters(events, 2)
        var panel = createTemporaryObject(detailsComponent, testCase)
        verify(panel.delaySlider.visible)
        panel.delaySlider.value = 4
        verify(panel.edited)
        contacts.setStoredDelay(1.2)
        compare(panel.delaySlider.value, 1.2)
        verify(!panel.edited)
    }

    function test_screenshot() {
        if (!screenshotDir)
            skip("VCE_SCREENSHOT_DIR is not set")
        contacts.setFilters(events, 2)
        contacts.setStoredDelay(1.5)
        var screen = createTemporaryObject(shotComponent, testCase)
        waitForRendering(screen)
        grabImage(screen).save(screenshotDir + "/output-contacts.png")
    }
}
