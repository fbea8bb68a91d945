import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0
import App 1.0

// The unit scene over the one-line presenter of the fixture unit: two
// inputs, one transformer, three panels and the subfeeds of the second
// subfeed module.
TestCase {
    id: testCase
    name: "UnitScene"
    when: windowShown
    visible: true
    width: 1024
    height: 768

    readonly property var oneLine: Presentation.oneLine

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
    }
    Component {
        id: sceneComponent
        Loader { source: "qrc:/App/OneLine/UnitOneLine.qml" }
    }
    SignalSpy {
        id: shown
        target: Presentation.shell
        signalName: "showMessagePanel"
    }

    SignalSpy {
        id: hidden
        target: Presentation.shell
        signalName: "hideMessagePanel"
    }

    function cleanup() {
        oneLine.selectedBoardId = ConfigureUnitPresenter.NumBoards
        unit.putOption(1, ConfigureUnitPresenter.BreakerAuxSensing, 0)
        unit.setInputBreakerOpen(1, false)
        wait(5) // pending 1 ms steps make their pop-ups first
        for (var i = flyoutFog.children.length - 1; i >= flyoutFog.ownChildCount; --i)
            flyoutFog.children[i].destroy()
        wait(1)
    }
    function scene() {
        var loader = createTemporaryObject(sceneComponent, testCase)
        verify(loader.item)
        return loader.item
    }

    function test_layout() {
        var s = scene()
        compare(s.xfmrBoxes.length, oneLine.xfmrList.length)
        compare(s.panelBoxes.length, oneLine.panelList.length)
        compare(s.subfeedBoxes.length, oneLine.subfeedList.length)
        var trunk = s.xfmrBottom()
        // Panels 90 right of the transformer, subfeeds 90 left, 35 apart.
        compare(s.panelBoxes[0].x + 65, trunk.x + 90)
        compare(s.subfeedBoxes[0].x + 65, trunk.x - 90)
        compare(s.componentY, trunk.y + 22)
        compare(s.panelBoxes[1].y - s.panelBoxes[0].y, 35)
        compare(s.elbows.length, Math.max(s.panelBoxes.length, s.subfeedBoxes.length))
        compare(s.panelBoxes[0].itemText, oneLine.getPanelName(oneLine.panelList[0]))
        // Two inputs stand a third of a box apart from the centre.
        verify(s.oneLine.input2Enabled)
        compare(findChild(s, "input1").labelText, "Input 1")
    }

    function test_openInputBreakerTurnsOnlyTheLowerLine() {
        unit.putOption(1, ConfigureUnitPresenter.BreakerAuxSensing, 1)
        var s = scene()
        verify(oneLine.input1BreakerInstalled)
        var upper = findChild(s, "input1Upper")
        var lower = findChild(s, "input1Lower")
        verify(findChild(s, "input1Breaker").visible)
        compare(lower.state, oneLine.input1PowerLineState)
        unit.setInputBreakerOpen(1, true)
        verify(oneLine.input1BreakerOpen)
        compare(lower.state, IOneLinePresenter.UnknownPowerFlow)
        compare(upper.state, oneLine.input1PowerLineState)
        // The lower line runs from the breaker down to the transformers.
        compare(lower.points[1].y, s.xfmrY)
    }

    function test_touchSelectsTheBoard() {
        var s = scene()
        var panel = s.panelBoxes[0]
        mouseClick(panel)
        compare(oneLine.selectedBoardId, panel.board)
        verify(panel.selected)
        // A board selected: the scene hides under that board's status panel.
        verify(!s.visible)
        tryVerify(function() { return s.statusPanel !== null })
        compare(s.statusPanel.parent, flyoutFog)
        s.statusPanel.hide()
        compare(oneLine.selectedBoardId, ConfigureUnitPresenter.NumBoards)
        verify(s.visible)
    }

    function test_buildingPanelMessage() {
        var s = scene()
        shown.clear()
        mouseClick(s.panelBoxes[0])
        compare(shown.count, 1)
        compare(shown.signalArguments[0][0], "Please Wait")
        compare(shown.signalArguments[0][1], "Building panel...")
        // A second selection while hidden does nothing.
        oneLine.selectedBoardId = s.panelBoxes[1].board
        compare(shown.count, 1)
    }

    // The scene hides its own "Building subfeeds..." once the board's panel
    // is made, and never a message shown after it: the default
    // configuration's result stays while the scene is rebuilt.
    function test_sceneHidesOnlyItsOwnMessage() {
        var loader = createTemporaryObject(sceneComponent, testCase)
        var s = loader.item
        shown.clear()
        hidden.clear()
        oneLine.selectedBoardId = s.subfeedIds[0].board
        compare(shown.signalArguments[0][1], "Building subfeeds...")
        tryVerify(function() { return s.statusPanel !== null })
        compare(hidden.count, 1)

        Presentation.shell.showMessagePanel("Default Configuration", "Default configuration has been created.",
                                            [{ name: "Ok" }], true)
        hidden.clear()
        loader.source = ""
        wait(5)
        compare(hidden.count, 0)
    }
}
