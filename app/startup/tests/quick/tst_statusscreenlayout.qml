import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0

// The status screen's layout over the program's presenters and settings
// (one-line, status, events and event log offered): every panel the view
// lists lies whole on the screen, apart from the others, after a panel's X
// and its Remove, after the layout editor fills the place left empty, and
// when the stored view is read again.
TestCase {
    id: testCase
    name: "StatusScreenLayout"
    when: windowShown
    visible: true
    width: 1280
    height: 800

    readonly property var settings: Presentation.settings
    property string storedBefore

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
        z: 10
    }
    Component {
        id: statusComponent
        StatusScreen {
            width: testCase.width
            height: testCase.height
        }
    }
    Component {
        id: editorComponent
        CustomizeLayoutScreen {
            width: testCase.width
            height: testCase.height
        }
    }

    function initTestCase() {
        storedBefore = settings.settingValue(ISettings.ContentConfigData)
        unit.setRole(IShellPresenter.OperatorRole)
    }
    function cleanupTestCase() {
        settings.setSettingValue(ISettings.ContentConfigData, storedBefore)
        settings.setSettingValue(ISettings.ContentConfigDefaultIndex, 0)
        unit.setRole(IShellPresenter.ObserverRole)
    }
    function cleanup() {
        var list = flyoutFog.popups()
        for (var i = 0; i < list.length; ++i)
            list[i].destroy()
    }

    // The shipped first view, then the view under test as the default.
    function store(view) {
        settings.setSettingValue(ISettings.ContentConfigData, JSON.stringify([
            { name: "Default View 1", panels: "1,2", wds: "0.5,0.5", hgs: "1,1" }, view]))
        settings.setSettingValue(ISettings.ContentConfigDefaultIndex, 1)
    }
    function storedView() {
        return JSON.parse(settings.settingValue(ISettings.ContentConfigData))[
                Number(settings.settingValue(ISettings.ContentConfigDefaultIndex))]
    }
    function clickCentre(item) {
        var p = item.mapToItem(testCase, item.width / 2, item.height / 2)
        mouseClick(testCase, p.x, p.y)
    }
    function visiblePopups(objectName) {
        return flyoutFog.popups().filter(function(p) { return p.visible && p.objectName === objectName })
    }
    function question() {
        var boxes = flyoutFog.popups().filter(function(p) { return p.visible && findChild(p, "button0") !== null })
        return boxes.length === 1 ? boxes[0] : null
    }

    // A panel's X as the user reaches it: edit mode, the grabber's resize
    // frame, its X, then Remove in the question.
    function removeByX(screen, position) {
        var panel = screen.panelAtIndex(position)
        verify(panel, "a panel at " + position)
        screen.startEditMode(panel)
        clickCentre(findChild(panel, "grabber"))
        compare(visiblePopups("resizeOverlay").length, 1, "the grabber opens the resize frame")
        clickCentre(findChild(visiblePopups("resizeOverlay")[0], "removeButton"))
        verify(question() !== null, "the X asks")
        // The edit overlay goes at the next turn of the event loop, as it
        // has before a user's next touch.
        wait(0)
        mouseClick(findChild(question(), "button1"))
        tryVerify(function() { return question() === null })
    }

    function overlap(a, b) {
        return a.x < b.x + b.width - 0.5 && b.x < a.x + a.width - 0.5
               && a.y < b.y + b.height - 0.5 && b.y < a.y + a.height - 0.5
    }
    // Every panel of the stored view lies whole inside the screen, at least
    // its smallest size, over no other panel.
    function verifyEveryPanelShown(screen, step) {
        var view = storedView()
        var positions = view.panels.split(",")
        var what = step + " (" + view.panels + " / " + view.wds + " / " + view.hgs + ")"
        var seen = []
        for (var i = 0; i < positions.length; ++i) {
            if (positions[i] === "0")
                continue
            var panel = screen.panelAtIndex(i)
            verify(panel !== null && panel.visible, what + ": no panel at " + i)
            var r = panel.mapToItem(screen, 0, 0, panel.width, panel.height)
            var at = what + ": position " + i + " at " + r.x + "," + r.y + " " + r.width + "x" + r.height
            verify(r.x >= -0.5 && r.y >= -0.5, at)
            verify(r.x + r.width <= screen.width + 0.5 && r.y + r.height <= screen.height + 0.5, at)
            verify(r.width >= screen.panelMinWidth - 0.5 && r.height >= screen.panelMinHeight - 0.5, at)
            for (var j = 0; j < seen.length; ++j)
                verify(!overlap(r, seen[j]), at + " lies over another panel")
            seen.push(r)
        }
        verify(seen.length > 0, what)
    }

    // The layout editor fills each empty place of the default view with a
    // content type it does not show yet, as the user does: Edit, a type, a
    // box, Save and Save.
    function refillInEditor() {
        var screen = createTemporaryObject(editorComponent, testCase)
        tryVerify(function() { return screen.primaryPanelItem !== null && screen.secondPanelItem !== null })
        var list = screen.primaryPanelItem
        var options = screen.secondPanelItem
        // Its rows of buttons take their places when first drawn.
        waitForRendering(screen)
        list.select(1)
        verify(findChild(list, "editButton").enabled)
        mouseClick(findChild(list, "editButton"))
        compare(list.state, "edit")
        var positions = list.editedPositions
        for (var i = 0; i < positions.length; ++i) {
            if (positions[i] !== "0")
                continue
            var free = -1
            for (var id = 0; id < 4 && free < 0; ++id)
                if (list.editedPositions.indexOf(String(id + 1)) < 0)
                    free = id
            tryVerify(function() { return findChild(options, "type" + free) !== null }, 1000, "type " + free)
            mouseClick(findChild(options, "type" + free))
            mouseClick(findChild(list, "box" + i))
        }
        verify(list.editedPositions.indexOf("0") < 0, "every place filled")
        mouseClick(findChild(list, "saveEditButton"))
        mouseClick(findChild(list, "saveButton"))
        compare(storedView().panels, list.views.get(1).panels)
        screen.destroy()
    }

    // Each view by panel count, with the sizes a resize leaves, the view a
    // removal from the bottom left leaves, and sizes no resize leaves; each
    // of its panels removed by X.
    function test_every_listed_panel_is_on_the_screen_data() {
        var views = [
            { name: "Four", panels: "4,1,2,3", wds: "0.5,0.5,0.5,0.5", hgs: "0.5,0.5,0.5,0.5" },
            { name: "Four resized", panels: "4,1,2,3", wds: "0.6,0.4,0.6,0.4", hgs: "0.3,0.3,0.7,0.7" },
            { name: "Four, one gone", panels: "4,1,0,3", wds: "0.5,0.5,0.5,0.5", hgs: "1,0.5,0.5,0.5" },
            { name: "Three", panels: "1,2,3", wds: "0.5,0.5,0.5", hgs: "0.5,1,0.5" },
            { name: "Three resized", panels: "1,2,3", wds: "0.4,0.6,0.4", hgs: "0.7,1,0.3" },
            { name: "Two", panels: "1,2", wds: "0.5,0.5", hgs: "1,1" },
            { name: "Odd sizes", panels: "1,2,3,4", wds: "1,1,0,2", hgs: "1,0,0,3" }
        ]
        var rows = []
        for (var v = 0; v < views.length; ++v) {
            var positions = views[v].panels.split(",")
            for (var p = 0; p < positions.length; ++p)
                if (positions[p] !== "0")
                    rows.push({ tag: views[v].name + ", X of " + p, view: views[v], position: p })
        }
        return rows
    }
    function test_every_listed_panel_is_on_the_screen(data) {
        store(data.view)
        var screen = createTemporaryObject(statusComponent, testCase)
        verifyEveryPanelShown(screen, "as stored")
        var before = storedView().panels
        removeByX(screen, data.position)
        verify(storedView().panels !== before, "the X removed a panel")
        verifyEveryPanelShown(screen, "after the X")
        screen.destroy()

        // Read again, as after a restart.
        ContentManager.reloadSettings()
        screen = createTemporaryObject(statusComponent, testCase)
        verifyEveryPanelShown(screen, "read again")
        screen.destroy()

        if (storedView().panels.split(",").indexOf("0") < 0)
            return
        refillInEditor()
        screen = createTemporaryObject(statusComponent, testCase)
        verifyEveryPanelShown(screen, "refilled")
    }

    // Resizing a panel alone in its column moves nothing in the other.
    function test_a_panel_alone_in_its_column_moves_no_row() {
        store({ name: "Four, one gone", panels: "4,1,0,3", wds: "0.5,0.5,0.5,0.5", hgs: "1,0.5,0.5,0.5" })
        var screen = createTemporaryObject(statusComponent, testCase)
        var left = screen.panelAtIndex(0)
        var right = screen.panelAtIndex(1)
        var rightHeight = right.height
        screen.resizePanel(left, left.width, left.height - 200)
        compare(storedView().hgs, "1,0.5,0.5,0.5")
        compare(right.height, rightHeight)
        verifyEveryPanelShown(screen, "after the resize")
    }

    // A stored view of more places than the screen has shows its first four.
    function test_more_places_than_the_screen_has() {
        store({ name: "Five", panels: "1,2,3,4,1", wds: "0.5,0.5,0.5,0.5,0.5", hgs: "0.5,0.5,0.5,0.5,0.5" })
        var screen = createTemporaryObject(statusComponent, testCase)
        compare(screen.panelCount, 4)
        for (var i = 0; i < 4; ++i) {
            var panel = screen.panelAtIndex(i)
            verify(panel && panel.visible, "position " + i)
            var r = panel.mapToItem(screen, 0, 0, panel.width, panel.height)
            verify(r.y + r.height <= screen.height + 0.5, "position " + i)
        }
    }

    function rectOf(item, screen) {
        return item.mapToItem(screen, 0, 0, item.width, item.height)
    }
    function inside(inner, outer) {
        return inner.x >= outer.x - 0.5 && inner.y >= outer.y - 0.5 && inner.x + inner.width <= outer.x + outer.width + 0.5
               && inner.y + inner.height <= outer.y + outer.height + 0.5
    }
    // The buttons a panel's header shows lie in its header with their
    // labels, clear of its grabber, at either column width, also on the
    // program's own window; in edit mode "Change content" does too, over no
    // other panel.
    function test_header_buttons_stay_in_their_header_data() {
        return [{ tag: "wide right column", wds: "0.35,0.65,0.35,0.65", width: 1280, height: 800 },
                { tag: "narrow right column", wds: "0.65,0.35,0.65,0.35", width: 1280, height: 800 },
                { tag: "narrow right column, 1024 x 768", wds: "0.65,0.35,0.65,0.35", width: 1024, height: 768 },
                { tag: "narrow left column, 1024 x 768", wds: "0.35,0.65,0.35,0.65", width: 1024, height: 768 }]
    }
    function test_header_buttons_stay_in_their_header(data) {
        store({ name: "Four", panels: "4,3,2,1", wds: data.wds, hgs: "0.5,0.5,0.5,0.5" })
        var screen = createTemporaryObject(statusComponent, testCase, { width: data.width, height: data.height })
        waitForRendering(screen)
        for (var i = 0; i < 4; ++i) {
            var panel = screen.panelAtIndex(i)
            var header = rectOf(findChild(panel, "header"), screen)
            var grabber = rectOf(findChild(panel, "grabber"), screen)
            verify(findChild(panel, "grabber").visible, "position " + i + ": the operator's grabber")
            var buttons = ["exportButton", "filterButton", "resetFaultButton", "silenceButton"]
            for (var b = 0; b < buttons.length; ++b) {
                var button = findChild(panel, buttons[b])
                if (!button || !button.visible)
                    continue
                var r = rectOf(button, screen)
                verify(inside(r, header), "position " + i + ": " + buttons[b] + " leaves the header")
                verify(!overlap(r, grabber), "position " + i + ": the grabber covers " + buttons[b])
                var label = findChild(button, "label")
                verify(inside(label.mapToItem(screen, 0, 0, label.width, label.height), r),
                       "position " + i + ": " + buttons[b] + "'s label runs past it")
            }
            screen.startEditMode(panel)
            var change = findChild(screen.editOverlay, "changeContentButton")
            var c = rectOf(change, screen)
            verify(inside(c, header), "position " + i + ": Change content leaves the header")
            verify(!overlap(c, grabber), "position " + i + ": Change content covers the grabber")
            screen.endEditMode()
        }
    }
}
