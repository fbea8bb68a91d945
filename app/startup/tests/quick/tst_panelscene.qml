import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0
import App 1.0

// The panel scene over the status presenter of the fixture unit: board 5
// is in line (left), board 6 side by side with a three-pole breaker at
// slot 1, a one-pole at 2, a two-pole at 4, a four-pole at 7 and a
// one-pole at 42.
TestCase {
    id: testCase
    name: "PanelScene"
    when: windowShown
    visible: true
    width: 800
    height: 1600

    readonly property var status: Presentation.statusPresenter

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
    }
    Component {
        id: sceneComponent
        Loader { source: "qrc:/App/OneLine/PanelOneLine.qml" }
    }

    function select(board) {
        Presentation.oneLine.selectedBoardId = board
        compare(status.selectedBoard, board)
    }
    function build(board) {
        select(board)
        var loader = createTemporaryObject(sceneComponent, testCase)
        var scene = loader.item
        verify(scene)
        tryVerify(function() { return scene.lines.length > 0 }, 2000, "the scene was not drawn")
        return scene
    }
    function box(scene, pole) {
        for (var i = 0; i < scene.boxes.length; ++i)
            if (scene.boxes[i].first === pole)
                return scene.boxes[i]
        return null
    }
    function cleanup() {
        Presentation.oneLine.selectedBoardId = ConfigureUnitPresenter.NumBoards
        unit.putOption(6, ConfigureUnitPresenter.SelectablePolePhasing, 0)
    }

    function test_sideBySide() {
        var scene = build(6)
        // 42 poles side by side: 21 rows, every pole numbered once.
        compare(scene.numbers.length, 42)
        var rows = {}
        for (var i = 0; i < scene.numbers.length; ++i)
            rows[scene.numbers[i].y] = true
        compare(Object.keys(rows).length, 21)
        var three = box(scene, 1)
        compare(three.covers, [1, 3, 5])
        compare(three.poles, 3)
        verify(!three.onRight)
        compare(three.height, 3 * 30 + 2 * 5)
        verify(three.x + three.width < scene.centre)
        compare(box(scene, 3), null)
        compare(box(scene, 5), null)
        verify(box(scene, 2).onRight)
        compare(box(scene, 7).covers, [7, 9, 11, 13])
        // The fixture's neutral breakers list "N" first, then their phases.
        compare(three.labels[0], "N")
        compare(three.labels.length, 3)
        compare(three.itemText, status.breakerRating(1) + " A")
        // The mains and the trunk.
        compare(scene.mainsBox.itemText, status.panelMainsRating() + " A")
        compare(scene.mainsBox.height, 35)
        verify(scene.height >= box(scene, 41).y + 30)
    }

    function test_freePoles_data() {
        return [
            { tag: "fixed phasing", selectable: "No", texts: ["Phase A - Available", "Phase B - Available",
                                                              "Phase C - Available", "Phase A - Available"] },
            { tag: "selectable phasing", selectable: "Yes", texts: ["Available", "Available", "Available", "Available"] }
        ]
    }
    function test_freePoles(data) {
        select(6)
        unit.putOption(6, ConfigureUnitPresenter.SelectablePolePhasing, data.selectable === "Yes" ? 1 : 0)
        compare(status.selectablePolePhasing(), data.selectable === "Yes")
        var scene = build(6)
        // Free poles 8, 10, 12 and 14 stand in rows 3 to 6.
        var texts = [8, 10, 12, 14].map(function(p) { return box(scene, p).itemText })
        compare(texts, data.texts)
        var free = box(scene, 8)
        compare(free.itemState, IOneLinePresenter.UnknownState)
        verify(!free.selectEnabled)
        verify(!free.installed)
    }

    function test_inLineBoardAndSelection() {
        var scene = build(5)
        var breaker = box(scene, 6)
        compare(breaker.covers, [6, 7, 8])
        verify(!breaker.onRight)
        compare(box(scene, 7), null)
        // Touching a breaker selects it; the mains again selects item 0.
        mouseClick(breaker)
        compare(Number(status.selectedItem), 6)
        verify(breaker.selected)
        mouseClick(scene.mainsBox)
        compare(Number(status.selectedItem), 0)
        verify(scene.mainsBox.selected)
        verify(!breaker.selected)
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
    function test_buildingMessage() {
        select(5)
        shown.clear()
        hidden.clear()
        var scene = build(5)
        compare(shown.count, 1)
        compare(shown.signalArguments[0][1], "Building panel...")
        verify(hidden.count >= 1)
    }
    // A message shown after the scene's own (a result box) outlives the scene.
    function test_destroyedSceneLeavesAnotherMessage() {
        var loader = createTemporaryObject(sceneComponent, testCase)
        select(5)
        loader.item.buildOneLine()
        Presentation.shell.showMessagePanel("Default Configuration", "Default configuration has been created.",
                                            [{ name: "Ok" }], true)
        hidden.clear()
        loader.source = ""
        wait(5)
        compare(hidden.count, 0)
    }

    function test_slotChoosing() {
        select(6)
        var loader = createTemporaryObject(sceneComponent, testCase)
        var scene = loader.item
        scene.invertSelectable = true
        scene.numberOfPolesSelected = 2
        scene.buildOneLine()
        tryVerify(function() { return scene.lines.length > 0 }, 2000)
        // Pole 8 takes two poles (8, 10); an installed breaker does not,
        // and is drawn whole.
        verify(box(scene, 8).selectEnabled)
        verify(!box(scene, 2).selectEnabled)
        verify(box(scene, 2).installed)
        compare(box(scene, 2).opacity, 1)
        // Pole 40 has no free pole 42 after it: drawn at half opacity.
        verify(!box(scene, 40).selectEnabled)
        compare(box(scene, 40).opacity, 0.5)
        mouseClick(box(scene, 8))
        compare(scene.slotSelected, 8)
        compare(scene.newBoxes.length, 2)
        verify(!box(scene, 8).visible)
        verify(!box(scene, 10).visible)
        compare(scene.newBoxes[0].itemText, "New Breaker")
        // Touching the chosen slot again drops the choice.
        mouseClick(scene.newBoxes[0])
        compare(scene.slotSelected, 8)
        scene.touch(box(scene, 8))
        compare(scene.slotSelected, -1)
        compare(Number(status.selectedItem), -1)
        verify(box(scene, 8).visible)
    }

    function test_autoFill() {
        select(6)
        var loader = createTemporaryObject(sceneComponent, testCase)
        var scene = loader.item
        scene.invertSelectable = true
        scene.numberOfPolesSelected = 3
        scene.fillSelected = true
        tryVerify(function() { return scene.fillSelectedList.length > 0 && scene.lines.length > 0 }, 2000)
        // Every free start that takes three poles, none overlapping.
        verify(scene.fillSelectedList.length > 0)
        var taken = {}
        for (var i = 0; i < scene.fillSelectedList.length; ++i) {
            var first = scene.fillSelectedList[i]
            verify(status.isSlotAvailable(first, 3), first)
            for (var k = 0; k < 3; ++k) {
                verify(!taken[first + 2 * k], "overlap at " + (first + 2 * k))
                taken[first + 2 * k] = true
            }
        }
        compare(scene.fillSelectedList[0], 8)
    }
}
