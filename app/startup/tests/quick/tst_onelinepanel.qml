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
}
