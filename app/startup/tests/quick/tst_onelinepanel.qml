import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0
import App 1.0

// The library's one-line panel over the program's one-line presenter: the
// unit's scene, shown from the cache or from the panel's own loader.
TestCase {
    id: testCase
    name: "OneLinePanel"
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
        id: panelComponent
        OneLinePanel {
            width: 700
            height: 600
        }
    }

    SignalSpy {
        id: listsChanged
        target: Presentation.oneLine
        signalName: "unitOneLinesChanged"
    }
    // What main.qml's shell keeps of the message box it shows.
    QtObject {
        id: shell
        property QtObject messageBox: null
    }
    Component {
        id: resultBoxComponent
        QtObject { property var buttonModel: [{ name: "Ok" }] }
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
        shell.messageBox = null
        oneLine.selectedBoardId = ConfigureUnitPresenter.NumBoards
        wait(5) // pending 1 ms steps make their pop-ups first
        for (var i = flyoutFog.children.length - 1; i >= flyoutFog.ownChildCount; --i)
            flyoutFog.children[i].destroy()
        wait(1)
    }

    function test_showsTheUnitScene() {
        var panel = createTemporaryObject(panelComponent, testCase)
        tryVerify(function() { return panel.shownScene !== null })
        var cached = oneLine.cachedOneLineUnits()
        var unit = panel.currentUnit()
        if (cached.indexOf(unit) >= 0) {
            compare(panel.shownScene, panel.cachedScenes[unit])
            verify(panel.shownScene.visible)
        } else {
            compare(findChild(panel, "sceneLoader").source, oneLine.oneLineQml)
        }
        compare(String(oneLine.oneLineQml), "qrc:/App/OneLine/UnitOneLine.qml")
        // The diagram area scrolls only when the scene is larger.
        var area = findChild(panel, "diagramArea")
        compare(area.contentWidth, panel.shownScene.width)
        compare(area.interactive, area.contentWidth > area.width || area.contentHeight > area.height)
        verify(!findChild(panel, "closeSystemButton").visible)
    }

    function test_viewOnlyPanelCachesNothing() {
        var panel = createTemporaryObject(panelComponent, testCase, { viewOnly: true })
        panel.buildCache()
        compare(Object.keys(panel.cachedScenes).length, 0)
        tryVerify(function() { return panel.shownScene !== null })
        verify(panel.shownScene.viewOnly)
    }

    // The unit's longest name, 29 bytes of wide letters, stays within the
    // panel's header, before the header's buttons.
    function test_longUnitNameStaysInTheHeader() {
        var settings = Presentation.settings
        var before = settings.settingValue(ISettings.UnitName)
        var panel = createTemporaryObject(panelComponent, testCase, { grabberVisible: true })
        var name = new Array(30).join("W")
        settings.setSettingValue(ISettings.UnitName, name)
        var crumb = findChild(panel, "unitCrumb")
        tryCompare(crumb, "text", name)
        var grabber = findChild(panel, "grabber")
        var end = crumb.mapToItem(panel, crumb.width, 0).x
        verify(end <= grabber.mapToItem(panel, 0, 0).x, end)
        settings.setSettingValue(ISettings.UnitName, before)
        tryCompare(crumb, "truncated", false)
    }

    // A panel name saved while a board's status panel is open (and while a
    // result box waits for its Ok) changes the lists a second later: the
    // board, the shown scene and the box stay; the rebuilt board panel
    // neither covers nor hides the box.
    function test_listChangeKeepsTheOpenBoard() {
        var panel = createTemporaryObject(panelComponent, testCase)
        tryVerify(function() { return panel.shownScene !== null })
        var scene = panel.shownScene
        var box = scene.panelBoxes[0]
        var board = box.board
        mouseClick(box)
        tryVerify(function() { return scene.statusPanel !== null })
        compare(Presentation.statusPresenter.selectedBoard, board)

        Presentation.shell.showMessagePanel("Default Configuration", "Default configuration has been created.",
                                            [{ name: "Ok" }], true)
        shell.messageBox = createTemporaryObject(resultBoxComponent, testCase)
        shown.clear()
        hidden.clear()
        listsChanged.clear()
        var name = unit.value(board, ConfigureUnitPresenter.BoardName)
        unit.put(board, ConfigureUnitPresenter.BoardName, name + " B")
        tryCompare(listsChanged, "count", 1, 3000)
        wait(5)
        compare(oneLine.selectedBoardId, board)
        compare(Presentation.statusPresenter.selectedBoard, board)
        compare(panel.shownScene, scene)
        verify(!scene.visible) // still under the board's status panel
        compare(scene.boxFor(scene.panelBoxes, board).itemText, name + " B")
        compare(shown.count, 0)
        compare(hidden.count, 0)

        unit.put(board, ConfigureUnitPresenter.BoardName, name)
        tryCompare(listsChanged, "count", 2, 3000)
    }
}
