import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The event log screen over the program's event log presenter: four events
// of the fixture database, two "ON" and two "OFF"; clearing is the service
// role's and runs last, as it empties the log.
TestCase {
    id: testCase
    name: "EventLogScreen"
    when: windowShown
    visible: true
    width: Skin.body.width
    height: Skin.body.height

    readonly property var events: Presentation.eventLog
    property var screenComponent: Qt.createComponent("qrc:/Pelmora/Screens/EventLogScreen.qml")

    // The screen area's background, which the panels leave visible.
    Rectangle {
        id: backdrop
        anchors.fill: parent
        color: Skin.body.color
    }
    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
        z: 99
    }

    function createScreen() {
        compare(screenComponent.status, Component.Ready, screenComponent.errorString())
        var screen = createTemporaryObject(screenComponent, backdrop,
                                           { width: testCase.width, height: testCase.height })
        waitForRendering(screen)
        return screen
    }
    function statusBoxes(filter) {
        var types = filter.types
        for (var i = 0; i < types.length; ++i) {
            if (types[i].title === "Status")
                return { section: i, values: types[i].values }
        }
        return null
    }
    function popups() {
        var list = []
        for (var i = 2; i < flyoutFog.children.length; ++i)
            list.push(flyoutFog.children[i])
        return list
    }
    function buttonNamed(root, text) {
        if (root.text === text && root.clicked !== undefined)
            return root
        for (var i = 0; i < root.children.length; ++i) {
            var found = buttonNamed(root.children[i], text)
            if (found)
                return found
        }
        return null
    }

    function init() {
        fixture.setUserRole(IShellPresenter.AdminRole)
        events.rebuildFilter()
        events.upsEventLogModel.timerRefreshEventLog()
    }
    function cleanup() {
        var list = popups()
        for (var i = 0; i < list.length; ++i)
            list[i].destroy()
        wait(0)
    }

    function test_a_the_table_and_its_buttons() {
        var screen = createScreen()
        var panel = screen.primaryPanelItem
        compare(panel.title, "EVENT LOG")
        var table = findChild(panel, "eventTable")
        tryCompare(table, "count", 4)
        compare(table.sectionSizes.length, 7)
        // The presenter's filter types offer "Filter".
        verify(findChild(panel, "filterButton").visible)
        panel.filterEvents()
        compare(screen.rightOverlayItem.title, "EVENT FILTER")
        screen.rightOverlayItem.closeButtonClicked()
        compare(screen.rightOverlayItem, null)
        panel.downloadClicked()
        compare(screen.rightOverlayItem.title, "EXPORT FILE")
        screen.rightOverlayItem.cancelClicked()
        compare(screen.rightOverlayItem, null)
        if (screenshotDir !== "")
            grabImage(backdrop).save(screenshotDir + "/EventLogScreen.png")
    }

    // As narrow as the status screen makes it, at its narrowest, half and
    // widest, the panel cuts no column header at its edge: the room beside
    // the columns it shows whole goes to the last of them, the others lie
    // past the edge, a sideways scroll away. As wide as its columns, it
    // shows them as they are.
    function test_a_no_header_cut_at_the_edge_data() {
        return [
            { tag: "narrowest", width: 350 },
            { tag: "half", width: 487 },
            { tag: "widest", width: 650 },
            { tag: "whole", width: 1000 }
        ]
    }
    function test_a_no_header_cut_at_the_edge(data) {
        var component = Qt.createComponent("qrc:/Pelmora/Panels/EventLogPanel.qml")
        var panel = createTemporaryObject(component, backdrop, { width: data.width, height: 300 })
        var table = findChild(panel, "eventTable")
        tryCompare(table, "count", 4)
        var scroller = findChild(panel, "eventScroller")
        waitForRendering(panel)
        var given = events.sectionSizes
        compare(given.length, 7)
        var titles = []
        var lastWhole = -1
        for (var i = 0; i < given.length; ++i) {
            var title = findChild(table, "title" + i)
            verify(title !== null, "title " + i)
            var left = title.mapToItem(scroller, 0, 0).x
            var right = left + title.width
            verify(right <= scroller.width || left >= scroller.width,
                   "title " + i + " from " + left + " to " + right + " of " + scroller.width)
            if (right <= scroller.width)
                lastWhole = i
            titles.push({ width: title.width, right: right })
        }
        verify(lastWhole >= 0, lastWhole)
        // Only the last column shown whole takes more room than given.
        for (var j = 0; j < given.length; ++j) {
            if (j !== lastWhole)
                compare(titles[j].width, given[j], "title " + j)
        }
        // A sideways scroll reaches the last column.
        compare(scroller.contentWidth, Math.max(scroller.width, titles[given.length - 1].right))
    }

    function test_b_hiding_on_hides_the_active_events() {
        var screen = createScreen()
        var table = findChild(screen.primaryPanelItem, "eventTable")
        tryCompare(table, "count", 4)
        screen.primaryPanelItem.filterEvents()
        var filter = screen.rightOverlayItem
        var status = statusBoxes(filter)
        verify(status !== null)
        compare(status.values, ["OFF", "ON"])
        var on = filter.box(status.section, 1)
        verify(on.checked)
        on.checked = false
        mouseClick(findChild(filter, "saveButton"))
        compare(screen.rightOverlayItem, null)
        compare(events.eventFilterListModel.rowCount(), 2)
        tryCompare(table, "count", 2)
        var view = events.eventFilterListModel
        for (var row = 0; row < 2; ++row)
            compare(view.data(view.index(row, 3)), "OFF")

        // Opened again, "ON" stays unchecked.
        screen.primaryPanelItem.filterEvents()
        filter = screen.rightOverlayItem
        verify(!filter.box(status.section, 1).checked)
        verify(filter.box(status.section, 0).checked)
    }

    function test_c_clearing_by_role_data() {
        return [
            { tag: "observer", role: IShellPresenter.ObserverRole, bottomRow: false, clear: false },
            { tag: "operator", role: IShellPresenter.OperatorRole, bottomRow: false, clear: false },
            { tag: "admin", role: IShellPresenter.AdminRole, bottomRow: true, clear: false },
            { tag: "service", role: IShellPresenter.ServiceRole, bottomRow: true, clear: true }
        ]
    }
    function test_c_clearing_by_role(data) {
        fixture.setUserRole(data.role)
        var screen = createScreen()
        var panel = screen.primaryPanelItem
        compare(findChild(panel, "bottomRow").visible, data.bottomRow)
        compare(findChild(panel, "clearButton").visible, data.clear)
        // Below the administrator the table takes the whole height.
        var scroller = findChild(panel, "eventScroller")
        if (!data.bottomRow)
            compare(scroller.y + scroller.height, scroller.parent.height)
        else
            verify(scroller.y + scroller.height < scroller.parent.height)
    }

    function test_d_the_service_role_clears_after_asking() {
        fixture.setUserRole(IShellPresenter.ServiceRole)
        var screen = createScreen()
        var panel = screen.primaryPanelItem
        compare(fixture.eventCount(), 4)
        mouseClick(findChild(panel, "clearButton"))
        var boxes = popups()
        compare(boxes.length, 1)
        compare(boxes[0].title, "EVENT LOG")
        compare(boxes[0].text, "Are you sure you want to clear the event log?")
        // "Cancel" keeps the log.
        mouseClick(buttonNamed(boxes[0], "Cancel"))
        wait(0)
        compare(fixture.eventCount(), 4)
        mouseClick(findChild(panel, "clearButton"))
        mouseClick(buttonNamed(popups()[0], "Clear"))
        compare(fixture.eventCount(), 0)
        tryCompare(findChild(panel, "eventTable"), "count", 0)
    }
}
