import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0

// The status screen and status panel over the program's presenters: the
// panels the unit offers and its stored parameter buttons; the shell
// offers the health gauge and the parameter buttons.
TestCase {
    id: testCase
    name: "StatusScreenProgram"
    when: windowShown
    visible: true
    width: 1000
    height: 700

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
        z: 10
    }
    function cleanup() {
        var list = flyoutFog.popups()
        for (var i = 0; i < list.length; ++i)
            list[i].destroy()
        Presentation.oneLine.selectedUnitId = undefined
    }

    Component {
        id: screenComponent
        StatusScreen {
            width: testCase.width
            height: testCase.height
        }
    }

    // Stores the views (the first is the default) and builds the screen.
    function screenWith(views) {
        var settings = Presentation.settings
        settings.setSettingValue(ISettings.ContentConfigDefaultIndex, 0)
        settings.setSettingValue(ISettings.ContentConfigData, JSON.stringify(views))
        Presentation.translationTokenChanged()
        return createTemporaryObject(screenComponent, testCase)
    }
    function stored() {
        var settings = Presentation.settings
        return JSON.parse(settings.settingValue(ISettings.ContentConfigData))[
                Number(settings.settingValue(ISettings.ContentConfigDefaultIndex))]
    }

    function visiblePopups(objectName) {
        return flyoutFog.popups().filter(function(p) { return p.visible && p.objectName === objectName })
    }
    function question() {
        var boxes = flyoutFog.popups().filter(function(p) { return p.visible && findChild(p, "button0") !== null })
        return boxes.length === 1 ? boxes[0] : null
    }
    function clickCentre(item) {
        var p = item.mapToItem(testCase, item.width / 2, item.height / 2)
        mouseClick(testCase, p.x, p.y)
    }

    // In edit mode the grabber opens the resize frame, whose X asks before
    // the panel goes: each touch reaches the frame, not the edit overlay
    // above it, and nothing is removed before the answer.
    function test_panel_x_asks_before_removing_data() {
        return [{ tag: "Cancel keeps the panel", button: "button0", panels: "2,4" },
                { tag: "Remove removes it", button: "button1", panels: "2" }]
    }
    function test_panel_x_asks_before_removing(data) {
        // The one-line shows the system: a unit chosen, two panels show.
        Presentation.oneLine.selectedUnitId = "UPS 1"
        var screen = screenWith([{ name: "Two", panels: "2,4", wds: "0.5,0.5", hgs: "1,1" }])
        var panel = screen.panelAtIndex(1)
        screen.startEditMode(panel)
        clickCentre(findChild(panel, "grabber"))
        compare(visiblePopups("resizeOverlay").length, 1, "the grabber opens one resize frame")
        clickCentre(findChild(visiblePopups("resizeOverlay")[0], "removeButton"))
        compare(visiblePopups("resizeOverlay").length, 0, "the X closes the frame")
        verify(question() !== null, "the X asks")
        compare(question().buttonModel.map(function(b) { return b.name }), ["Cancel", "Remove"])
        compare(stored().panels, "2,4")

        mouseClick(findChild(question(), data.button))
        tryVerify(function() { return question() === null })
        compare(stored().panels, data.panels)
        compare(screen.layoutPanels.join(), ContentManager.panels().join())
        compare(screen.layoutPanels.length, data.panels.split(",").length)
    }

    function test_offsets_and_resize() {
        compare(ContentManager.contentModel.count, 4, "one-line, status, alarms and event log")
        var one = screenWith([{ name: "One", panels: "2", wds: "0.7", hgs: "0.7" }])
        compare(one.widthOffset, 0)
        compare(one.heightOffset, 0)
        one.destroy()
        var two = screenWith([{ name: "Two", panels: "2,4", wds: "0.5,0.5", hgs: "1,1" }])
        compare(two.heightOffset, 0)
        var panel = two.panelAtIndex(0)
        verify(panel.configure !== undefined, "the status panel")
        two.resizePanel(panel, panel.width + 2, panel.height)
        compare(stored().wds, "0.5,0.5")
        var target = two.panelAtIndex(1)
        two.swapPanel(panel, 0, 0, panel.width, panel.height)
        compare(stored().panels, "2,4", "a drop on itself swaps nothing")
        compare(two.panelAtIndex(1), target)
    }

    function test_four_buttons_and_the_gauge_give_no_add_button() {
        var P = IStatusPanelPresenter
        var presenter = Presentation.statusPanel
        var wanted = [P.Load, P.Voltage, P.Current, P.Frequency]
        for (var i = 0; i < wanted.length; ++i)
            presenter.setParameterButton(i, wanted[i])
        presenter.setParameterButton(0, P.StatusControl)
        var screen = screenWith([{ name: "Two", panels: "2,4", wds: "0.5,0.5", hgs: "1,1" }])
        var area = findChild(screen.panelAtIndex(0), "parameterButtons")
        compare(area.buttons, wanted)
        for (var b = 0; b < 4; ++b)
            verify(findChild(area, "buttonLoader" + b).source.toString().indexOf("AddParameterButton") < 0)
        presenter.removeStatusControl()
        compare(area.buttons.length, 5)
        verify(findChild(area, "buttonLoader4").source.toString().indexOf("AddParameterButton") >= 0)
        presenter.setParameterButton(0, P.StatusControl)
    }
}
