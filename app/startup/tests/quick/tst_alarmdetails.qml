import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The alarm details over the program's presenters: at every width the
// screens give the panel (beside the Events list, as the status screen's
// overlay from its narrowest panel to the whole screen) each button offered
// lies whole inside it, and no button leads to a screen the unit does not
// have.
TestCase {
    id: testCase
    name: "AlarmDetails"
    when: windowShown
    visible: true
    width: Skin.body.width
    height: Skin.body.height

    readonly property var list: Presentation.alarmListPanel
    readonly property var buttonNames: ["troubleshootButton", "thresholdButton", "clearButton", "closeDetailsButton"]
    property var screenComponent: Qt.createComponent("qrc:/Pelmora/Screens/AlarmsScreen.qml")
    property var detailsComponent: Qt.createComponent("qrc:/Pelmora/Panels/AlarmDetailsPanel.qml")

    Item {
        id: area
        anchors.fill: parent
    }

    function init() {
        unit.setRole(IShellPresenter.OperatorRole)
    }
    function cleanup() {
        list.clearSelection()
    }

    // The Events screen with one alarm selected, its details beside the list.
    function screenWithDetails() {
        compare(screenComponent.status, Component.Ready, screenComponent.errorString())
        var screen = createTemporaryObject(screenComponent, area, { width: testCase.width, height: testCase.height })
        list.setSelectedAlarms([0])
        screen.showDetails()
        verify(screen.secondPanelItem !== null)
        waitForRendering(screen)
        return screen
    }
    function shownButtons(panel) {
        var shown = []
        for (var i = 0; i < buttonNames.length; ++i) {
            var button = findChild(panel, buttonNames[i])
            verify(button !== null, buttonNames[i])
            if (button.visible)
                shown.push(button)
        }
        return shown
    }
    // Each shown button whole inside the panel, below its content, apart
    // from the others, and reached by a touch on its middle.
    function verifyButtonsFit(panel, what) {
        var content = findChild(panel, "singleMode")
        var contentBottom = content.mapToItem(panel, 0, content.height).y
        var boxes = []
        var shown = shownButtons(panel)
        for (var i = 0; i < shown.length; ++i) {
            var b = shown[i]
            var p = b.mapToItem(panel, 0, 0)
            var box = { name: b.objectName, x: p.x, y: p.y, right: p.x + b.width, bottom: p.y + b.height }
            verify(box.x >= 0 && box.right <= panel.width && box.y >= 0 && box.bottom <= panel.height,
                   what + ": " + box.name + " at " + JSON.stringify(box) + " outside the panel of width " + panel.width)
            verify(b.width >= b.implicitWidth, what + ": " + box.name + " cut to " + b.width)
            verify(box.y >= contentBottom, what + ": " + box.name + " over the details")
            for (var j = 0; j < boxes.length; ++j) {
                var o = boxes[j]
                verify(box.right <= o.x || o.right <= box.x || box.bottom <= o.y || o.bottom <= box.y,
                       what + ": " + box.name + " over " + o.name)
            }
            boxes.push(box)
        }
        return boxes
    }

    function test_buttons_lie_inside_the_panel_data() {
        return [
            { tag: "operator", role: IShellPresenter.OperatorRole, count: 3 },
            { tag: "service", role: IShellPresenter.ServiceRole, count: 3 },
            { tag: "observer", role: IShellPresenter.ObserverRole, count: 1 }
        ]
    }
    function test_buttons_lie_inside_the_panel(data) {
        unit.setRole(data.role)
        var screen = screenWithDetails()
        var beside = screen.secondPanelItem
        verifyButtonsFit(beside, "beside the Events list")
        compare(shownButtons(beside).length, data.count)

        // The status screen's panels, and its overlays with them, range
        // from the narrowest panel to the whole screen.
        compare(detailsComponent.status, Component.Ready, detailsComponent.errorString())
        var widths = { "narrowest panel": screen.panelMinWidth, "half": screen.halfPanelWidth,
                       "widest panel": screen.panelMaxWidth, "whole screen": screen.fullPanelWidth }
        for (var name in widths) {
            var panel = createTemporaryObject(detailsComponent, area,
                                              { width: widths[name], height: beside.height })
            waitForRendering(panel)
            verifyButtonsFit(panel, name)
            compare(shownButtons(panel).length, data.count)
        }
    }

    // The unit has no thresholds screen: no button leads there.
    function test_no_threshold_button_without_the_screen() {
        verify(!Presentation.shell.isSupportedScreen(IShellPresenter.Thresholds))
        var screen = screenWithDetails()
        var panel = screen.secondPanelItem
        verify(Presentation.alarmDetailsPanel.thresholdButtonVisible)
        verify(findChild(panel, "troubleshootButton").visible)
        verify(!findChild(panel, "thresholdButton").visible)
        var before = Presentation.shell.currentScreen
        panel.showThresholds()
        compare(Presentation.shell.currentScreen, before)
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }
}
