import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0
import App 1.0

// The status panel's text list over the program's status list of the
// fixture unit: opening a group logs nothing and brings the group to the
// top of the list.
TestCase {
    id: testCase
    name: "StatusList"
    when: windowShown
    visible: true
    width: 1000
    height: 700

    // The list model's roles.
    readonly property int isExpandableRole: 357
    readonly property int isExpandedRole: 358
    readonly property int nameRole: 360

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
        z: 10
    }
    Component {
        id: screenComponent
        PanelScreen {
            width: testCase.width
            height: 320
            panelCount: 1
            primaryPanel: Component { StatusPanel {} }
        }
    }

    function init() {
        unit.collectWarnings()
    }
    function cleanup() {
        var warnings = unit.takeWarnings()
        unit.stopCollectingWarnings()
        compare(warnings, [], "warnings were logged")
    }

    function test_openingAGroupScrollsToIt() {
        var screen = createTemporaryObject(screenComponent, testCase)
        tryVerify(function() { return screen.primaryPanelItem !== null })
        var panel = screen.primaryPanelItem
        verify(panel.textSupported)
        panel.textView = true
        var list = findChild(panel, "statusList")
        var model = list.model
        // The fixture's boards were built before the list listened: they
        // reach it as the data model's start-up announces them.
        for (var b = 1; b < ConfigureUnitPresenter.NumBoards; ++b)
            model.boardConfigChanged(b)
        tryVerify(function() { return list.count > 3 }, 5000)
        // The last closed group that the rows below it can bring to the top.
        var rowHeight = findChild(list, "statusRow0").height
        var group = -1
        for (var r = 1; r < model.rowCount(); ++r) {
            var index = model.index(r, 0)
            if (model.data(index, isExpandableRole) === true && model.data(index, isExpandedRole) !== true
                    && (model.rowCount() - r) * rowHeight >= list.height)
                group = r
        }
        verify(group > 0, "a closed group below the first row")
        var name = model.data(model.index(group, 0), nameRole)
        list.positionViewAtIndex(group, ListView.End)
        var rows = list.count

        mouseClick(findChild(list, "statusRow" + group))
        tryVerify(function() { return list.count > rows })
        compare(model.data(model.index(group, 0), isExpandedRole), true)
        var top = list.indexAt(1, list.contentY + 1)
        compare(top, group)
        compare(model.data(model.index(top, 0), nameRole), name)
    }
}
