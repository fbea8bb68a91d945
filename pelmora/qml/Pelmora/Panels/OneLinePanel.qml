import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The one-line diagram of the system or of one unit, with a breadcrumb
// between them. Diagrams of the units the presenter names are kept
// prepared (hidden) so that switching to them is immediate and their
// saved pictures stay current; any other diagram is loaded on demand.
BasePanel {
    id: panel

    property bool viewOnly: false
    property var cachedScenes: ({})
    // The scene file of each cached scene, by unit name.
    property var cachedUrls: ({})
    readonly property var presenter: Presentation.oneLine
    property Item shownScene: null
    readonly property string unitLabel: {
        if (!presenter)
            return ""
        if (presenter.selectedUnitId !== undefined && presenter.selectedUnitId !== null)
            return presenter.unitName
        var last = presenter.lastSelectedUnitId
        return last === undefined || last === null ? "" : String(last)
    }

    function currentUnit() {
        var id = presenter ? presenter.selectedUnitId : undefined
        return id === undefined || id === null || id === "" ? "SYSTEM" : String(id)
    }
    function releaseCache() {
        for (var name in cachedScenes)
            cachedScenes[name].destroy()
        cachedScenes = {}
        cachedUrls = {}
    }
    function buildCache() {
        releaseCache()
        refreshCache()
    }
    function makeScene(name, url) {
        var c = Qt.createComponent(url)
        if (c.status !== Component.Ready) {
            console.warn("OneLinePanel:", c.errorString())
            return null
        }
        var scene = c.createObject(content, { visible: false })
        cachedUrls[name] = String(url)
        scene.grabScreen()
        return scene
    }
    // After a change of the unit's lists: a cached scene whose file is still
    // the one its unit needs stays as it is, and with it the selection and
    // a board's open status panel (the scenes follow the lists themselves).
    // Only a unit whose scene file changed gets a new scene, which moves the
    // selection to fit it.
    function refreshCache() {
        if (viewOnly || !presenter) {
            releaseCache()
            return
        }
        var names = presenter.cachedOneLineUnits()
        var unit = currentUnit()
        var kept = {}
        var made = {}
        for (var i = 0; i < names.length; ++i) {
            var name = names[i]
            var cached = cachedScenes[name]
            // The current unit's file can be read without moving the selection.
            if (cached && name === unit && cachedUrls[name] === String(presenter.oneLineQml)) {
                kept[name] = true
                made[name] = cached
            }
        }
        for (var old in cachedScenes)
            if (!kept[old]) {
                cachedScenes[old].destroy()
                delete cachedUrls[old]
            }
        for (var j = 0; j < names.length; ++j) {
            if (kept[names[j]])
                continue
            var scene = makeScene(names[j], presenter.getOneLineQml(names[j]))
            if (scene)
                made[names[j]] = scene
        }
        cachedScenes = made
    }
    function showCurrent() {
        if (!presenter)
            return
        var unit = currentUnit()
        var cached = cachedScenes[unit]
        // The shown scene stays as it is: a unit scene hides itself under a
        // board's status panel.
        if (cached && cached === shownScene)
            return
        if (cached) {
            var last = presenter.lastSelectedUnitId
            var previous = cachedScenes[last === undefined || last === null ? "SYSTEM" : String(last)]
            if (previous && previous !== cached)
                previous.visible = false
            if (shownScene && shownScene !== cached)
                shownScene.visible = false
            loader.source = ""
            cached.visible = true
            shownScene = cached
            return
        }
        if (shownScene && shownScene !== loader.item)
            shownScene.visible = false
        loader.source = presenter.oneLineQml
    }
    function sceneChanged(unitName) {
        var cached = cachedScenes[unitName]
        if (cached && !cached.visible) {
            cached.updateOneLine()
            cached.update()
        }
        if (cached)
            cached.grabScreen()
        else if (loader.item && typeof loader.item.grabScreen === "function")
            loader.item.grabScreen()
    }

    onVisibleChanged: {
        if (!visible && presenter && presenter.isSystemDisplayed)
            presenter.selectedUnitId = presenter.lastSelectedUnitId
    }
    Component.onCompleted: {
        buildCache()
        showCurrent()
    }
    Component.onDestruction: releaseCache()

    Connections {
        target: panel.presenter
        function onUnitOneLinesChanged() {
            panel.refreshCache()
            panel.showCurrent()
        }
        function onSelectedUnitIdChanged() { panel.showCurrent() }
        function onOneLineQmlChanged() { panel.showCurrent() }
        function onOneLineChanged(unitName) { panel.sceneChanged(unitName) }
    }

    subHeaderComponent: Component {
        Row {
            objectName: "breadcrumb"
            spacing: 0
            Text {
                id: systemCrumb
                objectName: "systemCrumb"
                textFormat: Text.PlainText
                visible: panel.presenter && panel.presenter.isSystemDisplayed
                text: (qsTr("SYSTEM") + Presentation.translationToken).toUpperCase()
                font.family: Skin.header.defaultFontName
                font.pixelSize: Skin.body.panel.header.title.fontSize
                font.underline: true
                color: Skin.body.panel.tab.unselectedTextColor
                MouseArea {
                    anchors.fill: parent
                    enabled: !panel.viewOnly
                    onClicked: panel.presenter.selectedUnitId = undefined
                }
            }
            Text {
                id: systemArrow
                textFormat: Text.PlainText
                visible: panel.presenter && panel.presenter.isSystemDisplayed
                text: " > "
                font.family: Skin.header.defaultFontName
                font.pixelSize: Skin.body.panel.header.title.fontSize
                color: Skin.body.panel.tab.unselectedTextColor
            }
            Text {
                objectName: "unitCrumb"
                textFormat: Text.PlainText
                // A unit name of any length stays within the header.
                width: Math.min(implicitWidth, Math.max(0, panel.subHeaderRoom
                                                           - (systemCrumb.visible ? systemCrumb.width : 0)
                                                           - (systemArrow.visible ? systemArrow.width : 0)))
                elide: Text.ElideRight
                text: panel.unitLabel.toUpperCase()
                font.family: Skin.header.defaultFontName
                font.pixelSize: Skin.body.panel.header.title.fontSize
                font.underline: true
                color: Skin.body.panel.header.title.fontColor
                MouseArea {
                    anchors.fill: parent
                    enabled: !panel.viewOnly && panel.presenter && panel.presenter.isSystemDisplayed
                    onClicked: {
                        var id = panel.presenter.selectedUnitId
                        panel.presenter.selectedUnitId = id !== undefined && id !== null ? panel.presenter.unitName
                                                                                         : panel.presenter.lastSelectedUnitId
                    }
                }
            }
        }
    }

    title: ""

    Flickable {
        id: flick
        objectName: "diagramArea"
        readonly property Item diagram: panel.shownScene
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: legend.top
        contentWidth: diagram ? diagram.width : 0
        contentHeight: diagram ? diagram.height : 0
        flickableDirection: contentWidth > width && contentHeight > height ? Flickable.HorizontalAndVerticalFlick
                          : contentWidth > width ? Flickable.HorizontalFlick : Flickable.VerticalFlick
        interactive: contentWidth > width || contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Item {
            id: content
            width: flick.contentWidth
            height: flick.contentHeight
            Loader {
                id: loader
                objectName: "sceneLoader"
                onLoaded: {
                    if ("viewOnly" in item)
                        item.viewOnly = Qt.binding(function() { return panel.viewOnly })
                    panel.shownScene = item
                    if (typeof item.grabScreen === "function")
                        item.grabScreen()
                }
            }
        }
    }
    ScrollBar {
        flickable: flick
        orientation: Qt.Vertical
    }
    ScrollBar {
        flickable: flick
        orientation: Qt.Horizontal
    }
    PanelButton {
        objectName: "closeSystemButton"
        anchors.right: parent.right
        anchors.bottom: legend.top
        anchors.margins: 10
        visible: panel.presenter !== null && panel.presenter !== undefined && panel.presenter.isSystemDisplayed
        text: qsTr("Close") + Presentation.translationToken
        onClicked: panel.presenter.selectedUnitId = panel.presenter.lastSelectedUnitId
    }
    Legend {
        id: legend
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
    }
}
