import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import QelSkin 1.0

TestCase {
    id: testCase
    name: "Containers"
    width: 800
    height: 600
    when: windowShown
    visible: true

    FlyoutFog {
        id: flyoutFog
    }

    Component {
        id: panelComponent
        Panel {
            x: 100
            y: 100
            width: 300
            height: 200
            title: "Breakers"
            maxHeight: 260
            maxWidth: 400
            minWidth: 150
            minHeight: 120
        }
    }
    Component {
        id: menuComponent
        Menu {
            title: "Main"
            model: [
                MenuAction { name: "export"; title: "Export" },
                MenuAction {
                    name: "view"
                    title: "View"
                    subActions: [
                        MenuAction { name: "oneLine"; title: "One-line" },
                        MenuAction { name: "hidden"; title: "Hidden"; visible: false }
                    ]
                },
                MenuAction {
                    name: "logs"
                    title: "Logs"
                    subActions: [
                        MenuAction { name: "auditLog"; title: "Audit Log"; visible: false },
                        MenuAction {
                            name: "more"
                            title: "More"
                            subActions: [MenuAction { name: "sysLog"; title: "SYS Log"; visible: false }]
                        }
                    ]
                }
            ]
        }
    }
    Component {
        id: tabBarComponent
        TabBar {}
    }
    Component {
        id: expandableComponent
        ExpandablePanel {
            width: 300
            title: "Details"
        }
    }
    Component {
        id: infoPanelComponent
        InfoPanel {
            editingEnabled: true
        }
    }
    Component { id: spyComponent; SignalSpy {} }

    function spy(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
    }
    function cleanup() {
        var list = flyoutFog.popups()
        for (var i = 0; i < list.length; ++i)
            list[i].destroy()
        tryCompare(flyoutFog, "popupCount", 0)
    }

    function test_panel_resize_data() {
        // Drags on the overlay from its centre; limits 150..400 wide, 120..260 high.
        return [
            { tag: "bottom edge past maxHeight", mode: Qt.BottomEdge, dx: 0, dy: 150, wd: 300, hg: 260 },
            { tag: "bottom edge within the limits", mode: Qt.BottomEdge, dx: 40, dy: 30, wd: 300, hg: 230 },
            { tag: "right edge below minWidth", mode: Qt.RightEdge, dx: -250, dy: 0, wd: 150, hg: 200 },
            { tag: "left and top edges", mode: Qt.LeftEdge | Qt.TopEdge, dx: -50, dy: 40, wd: 350, hg: 160 },
            { tag: "no edge", mode: 0, dx: 80, dy: 80, wd: 300, hg: 200 }
        ]
    }
    function test_panel_resize(data) {
        var panel = createTemporaryObject(panelComponent, testCase, { resizeMode: data.mode })
        var resized = spy(panel, "resizePanel")
        var overlay = panel.startResize()
        compare(overlay.parent, flyoutFog)
        compare(overlay.x, 100)
        compare(overlay.width, 300)
        verify(!flyoutFog.fogVisible)
        var area = findChild(overlay, "resizeArea")
        // Away from the drag circle in the middle.
        mousePress(area, 60, 160)
        mouseMove(area, 60 + data.dx / 2, 160 + data.dy / 2)
        mouseMove(area, 60 + data.dx, 160 + data.dy)
        mouseRelease(area, 60 + data.dx, 160 + data.dy)
        compare(resized.count, 1)
        compare([resized.signalArguments[0][0], resized.signalArguments[0][1]], [data.wd, data.hg])
        tryCompare(flyoutFog, "popupCount", 0)
        flyoutFog.fogVisible = true
    }

    function test_panel_overlay_buttons() {
        var panel = createTemporaryObject(panelComponent, testCase)
        var removed = spy(panel, "removeButtonClicked")
        var overlay = panel.startResize()
        mouseClick(findChild(overlay, "removeButton"))
        compare(removed.count, 1)
        tryCompare(flyoutFog, "popupCount", 0)

        var started = spy(panel, "dragStarted")
        var finished = spy(panel, "dragFinished")
        overlay = panel.startResize()
        var circle = findChild(overlay, "dragCircle")
        mouseDrag(circle, circle.width / 2, circle.height / 2, 60, 40)
        compare(started.count, 1)
        compare(finished.count, 1)
        verify(panel.x > 100)
        tryCompare(flyoutFog, "popupCount", 0)
    }

    // A panel replaced while its resize overlay is open (the status
    // screen's Change Content) takes the overlay with it: a frame left
    // behind would act for a panel that is gone.
    function test_panel_resize_overlay_goes_with_its_panel() {
        var panel = createTemporaryObject(panelComponent, testCase)
        panel.startResize()
        compare(flyoutFog.popupCount, 1)
        panel.destroy()
        tryCompare(flyoutFog, "popupCount", 0)
        flyoutFog.fogVisible = true
    }

    function test_panel_header() {
        var panel = createTemporaryObject(panelComponent, testCase, { plusButtonVisible: true, closeButtonVisible: true })
        compare(findChild(panel, "title").text, "BREAKERS")
        var plus = spy(panel, "plusButtonClicked")
        var plusButton = findChild(panel, "plusButton")
        mouseClick(plusButton)
        compare(plus.count, 1)
        var centre = plusButton.mapToItem(panel, plusButton.width / 2, plusButton.height / 2)
        compare([plus.signalArguments[0][0], plus.signalArguments[0][1]], [Math.floor(centre.x), Math.floor(centre.y)])
        verify(!findChild(panel, "plusButtonLeft").visible)
        var closed = spy(panel, "closeButtonClicked")
        mouseClick(findChild(panel, "closeButton"))
        compare(closed.count, 1)
        verify(!panel.isInsideGrabber(centre.x, centre.y))
        compare(panel.objectAt(centre.x, centre.y), plusButton)
    }

    Component {
        id: longMenuComponent
        Menu {
            title: "Setup"
            width: implicitWidth
            model: [
                MenuAction { name: "short"; title: "Network" },
                MenuAction { name: "long"; title: "Configure Status Gauge Thresholds" }
            ]
        }
    }
    // The menu grows for its longest entry: nothing is elided.
    function test_menu_fits_its_entries() {
        var menu = createTemporaryObject(longMenuComponent, testCase)
        verify(menu.width > Skin.body.menu.width)
        var row = findChild(menu, "item_long")
        var label = null
        for (var i = 0; i < row.children.length; ++i)
            if (row.children[i].text === "Configure Status Gauge Thresholds")
                label = row.children[i]
        verify(label)
        verify(!label.truncated, label.implicitWidth + " in " + label.width)
        compare(findChild(menu, "item_short").width, menu.width)
    }

    Component {
        id: tallMenuComponent
        Menu {
            title: "Setup"
            width: implicitWidth
            height: implicitHeight
            model: {
                var list = []
                for (var i = 0; i < 14; ++i)
                    list.push(plainAction.createObject(null, { name: "row" + i, title: "Row " + i }))
                list.push(subMenuAction.createObject(null))
                return list
            }
        }
    }
    Component { id: plainAction; MenuAction {} }
    Component {
        id: subMenuAction
        MenuAction {
            name: "last"
            title: "Last"
            subActions: [MenuAction { name: "first"; title: "First" }]
        }
    }
    // A level opens at its top whatever the list scrolled to before, and
    // so does the level gone back to.
    function test_menu_level_opens_at_its_top() {
        var menu = createTemporaryObject(tallMenuComponent, testCase)
        var list = findChild(menu, "items")
        verify(list.contentHeight > list.height)
        list.contentY = list.contentHeight - list.height
        mouseClick(findChild(menu, "item_last"))
        verify(menu.inSubMenu)
        compare(list.contentY, 0)
        var first = findChild(menu, "item_first")
        var top = first.mapToItem(list, 0, 0).y
        verify(top >= 0 && top + first.height <= list.height, "the sub-menu's row at " + top)
        list.contentY = 0
        mouseClick(findChild(menu, "titleBar"))
        verify(!menu.inSubMenu)
        compare(list.contentY, 0)
    }

    function test_menu_levels() {
        var menu = createTemporaryObject(menuComponent, testCase)
        var triggered = spy(menu, "actionTriggered")
        var hides = spy(menu, "hide")
        compare(menu.currentActions.length, 3)
        mouseClick(findChild(menu, "item_view"))
        verify(menu.inSubMenu)
        compare(menu.currentTitle, "View")
        verify(!findChild(menu, "item_hidden").visible)
        // Becoming invisible returns to the top level.
        menu.visible = false
        verify(!menu.inSubMenu)
        compare(menu.currentTitle, "Main")
        menu.visible = true

        // A plain item: hide, back to the top, lastAction, triggered.
        mouseClick(findChild(menu, "item_view"))
        var oneLine = menu.currentActions[0]
        var fired = spy(oneLine, "triggered")
        mouseClick(findChild(menu, "item_oneLine"))
        compare(fired.count, 1)
        compare(triggered.count, 1)
        compare(triggered.signalArguments[0][0], oneLine)
        compare(menu.lastAction, oneLine)
        compare(hides.count, 1)
        verify(!menu.inSubMenu)

        // The title goes back a level, and asks to hide at the top.
        mouseClick(findChild(menu, "item_view"))
        mouseClick(findChild(menu, "titleBar"))
        verify(!menu.inSubMenu)
        compare(hides.count, 1)
        mouseClick(findChild(menu, "titleBar"))
        compare(hides.count, 2)

        menu.model = []
        compare(menu.lastAction, null)
    }

    // A sub-menu is listed only while one of its entries (at any depth) is.
    function test_menu_hides_an_empty_sub_menu() {
        var menu = createTemporaryObject(menuComponent, testCase)
        var logs = menu.currentActions[2]
        verify(!findChild(menu, "item_logs").visible)
        logs.subActions[1].subActions[0].visible = true
        verify(findChild(menu, "item_logs").visible)
        mouseClick(findChild(menu, "item_logs"))
        verify(menu.inSubMenu)
        verify(!findChild(menu, "item_auditLog").visible)
        verify(findChild(menu, "item_more").visible)
        compare(menu.firstVisibleIndex(), 1)
    }

    function test_tab_bar() {
        var bar = createTemporaryObject(tabBarComponent, testCase)
        var changed = spy(bar, "currentTabChanged")
        var clicked = spy(bar, "currentTabClicked")
        var locks = spy(bar, "lock")
        compare(bar.checkedTab, bar.statusTab)
        compare(bar.width, (bar.tabWidth + bar.separatorWidth) * 3)

        mouseClick(bar.settingsTab)
        compare(changed.count, 1)
        compare(changed.signalArguments[0][0], bar.settingsTab)
        compare(clicked.count, 0)
        mouseClick(bar.settingsTab)
        compare(changed.count, 1)
        compare(clicked.count, 1)
        bar.setCurrentTab("service")
        compare(bar.checkedTab, bar.serviceTab)

        // Locking checks the status tab and removes settings and service.
        mouseClick(bar.lockTab)
        compare(locks.count, 1)
        compare(bar.checkedTab, bar.statusTab)
        verify(!bar.settingsTab.visible)
        verify(!bar.serviceTab.visible)
        bar.state = ""
        verify(bar.settingsTab.visible)
        bar.serviceTabVisible = false
        verify(!bar.serviceTab.visible)
    }

    function test_expandable_panel() {
        var section = createTemporaryObject(expandableComponent, testCase)
        var collapsed = section.height
        verify(!section.expandable)
        mouseClick(findChild(section, "header"))
        verify(section.expandable)
        tryVerify(function() { return section.height > collapsed })
        section.collapse()
        verify(!section.expandable)
        tryCompare(section, "height", collapsed)
    }

    // Without a setpointsModel "Set" still closes the editor and reports the date.
    function test_date_time_stamp_set() {
        var info = createTemporaryObject(infoPanelComponent, testCase)
        var setDates = spy(info, "setSystemDateTime")
        var stamp = info.dateTimeStamp
        verify(stamp.text !== "")
        mousePress(stamp)
        tryCompare(stamp, "state", "edit", 3000)
        mouseRelease(stamp)
        compare(flyoutFog.popupCount, 1)
        verify(!flyoutFog.fogVisible)
        var editor = findChild(flyoutFog, "dateTimeEditor")
        verify(editor.x >= Skin.drawer.buttonSpacing)
        mouseClick(findChild(editor, "setButton"))
        compare(setDates.count, 1)
        verify(setDates.signalArguments[0][0] instanceof Date)
        compare(stamp.state, "display")
        tryCompare(flyoutFog, "popupCount", 0)
        flyoutFog.fogVisible = true
    }
}
