import QtQuick 2.4
import QelSkin 1.0

// A screen of one to four panels in a grid, with three overlay positions
// (left, right, full screen). Panels and overlays are components or URLs;
// each is loaded into a loader of its own.
Screen {
    id: screen

    property var primaryPanel
    property var secondPanel
    property var thirdPanel
    property var fourthPanel
    readonly property Item primaryPanelItem: primaryLoader.item
    readonly property Item secondPanelItem: secondLoader.item
    readonly property Item thirdPanelItem: thirdLoader.item
    readonly property Item fourthPanelItem: fourthLoader.item

    property var leftOverlayPanel
    property var rightOverlayPanel
    property var fullScreenOverlayPanel
    readonly property Item leftOverlayItem: leftOverlayLoader.item
    readonly property Item rightOverlayItem: rightOverlayLoader.item
    readonly property Item fullScreenOverlayItem: fullScreenOverlayLoader.item

    property int panelCount: 1

    property real padding: Skin.body.panelPadding
    property real topPadding: Skin.body.panelTopPadding !== undefined ? Skin.body.panelTopPadding : padding
    property real rightPadding: 0
    readonly property real contentWd: width - 2 * padding - rightPadding
    readonly property real contentHg: height - padding - topPadding
    property real widthOffset: 0
    property real heightOffset: 0
    // The row split of the right column; the left column's by default.
    property real rightHeightOffset: heightOffset
    readonly property real spacing: Skin.body.screenSpacing
    readonly property real rightTabsX: panelArea.width / 2 + spacing / 2
    readonly property real bottomTabsY: panelArea.height / 2 + spacing / 2
    readonly property real fullPanelWidth: panelArea.width
    readonly property real fullPanelHeight: panelArea.height
    readonly property real halfPanelWidth: panelArea.width / 2 - spacing / 2
    readonly property real halfPanelHeight: panelArea.height / 2 - spacing / 2
    readonly property real panelMinWidth: 0.35 * 2 * halfPanelWidth
    readonly property real panelMaxWidth: 0.65 * 2 * halfPanelWidth
    readonly property real panelMinHeight: Skin.body.panel.header.height
    readonly property real panelMaxHeight: contentHg - panelMinHeight - Skin.body.panelPadding

    // Before a role drop closes the overlays: a screen lets go of what it
    // keeps beside them (a selection shown in one, an edit mode).
    signal closingForRoleDrop()

    readonly property var _loaders: [primaryLoader, secondLoader, thirdLoader, fourthLoader]
    readonly property var _components: [primaryPanel, secondPanel, thirdPanel, fourthPanel]

    function panelAtIndex(index) {
        return index >= 0 && index < 4 ? _loaders[index].item : null
    }
    function indexOfPanel(panel) {
        for (var i = 0; i < 4; ++i)
            if (panel && _loaders[i].item === panel)
                return i
        return -1
    }
    function isLeftPanel(panel) {
        var index = indexOfPanel(panel)
        return index === 0 || index === 2
    }
    function indexOfPanelComponent(component) {
        for (var i = 0; i < 4; ++i)
            if (component && _components[i] === component)
                return i
        return -1
    }
    function isLeftPanelComponent(component) {
        var index = indexOfPanelComponent(component)
        return index === 0 || index === 2
    }
    // The shown position whose rectangle strictly contains the screen point.
    function indexOfPanelAt(point) {
        for (var i = 0; i < 4; ++i) {
            var loader = _loaders[i]
            if (!loader.visible)
                continue
            var p = loader.mapFromItem(screen, point.x, point.y)
            if (p.x > 0 && p.y > 0 && p.x < loader.width && p.y < loader.height)
                return i
        }
        return -1
    }
    // A drop of the role ends what the higher role opened over the panels,
    // with its unsaved edits: every overlay closes, shown or cached.
    function closeForRoleDrop() {
        closingForRoleDrop()
        leftOverlayPanel = undefined
        rightOverlayPanel = undefined
        fullScreenOverlayPanel = undefined
    }
    function _isComponent(source) {
        return source !== undefined && source !== null && typeof source === "object"
               && typeof source.createObject === "function"
    }
    function _load(loader, source) {
        if (_isComponent(source)) {
            loader.source = ""
            loader.sourceComponent = source
        } else {
            loader.sourceComponent = undefined
            loader.source = source ? source : ""
        }
    }

    onPrimaryPanelChanged: _load(primaryLoader, primaryPanel)
    onSecondPanelChanged: _load(secondLoader, secondPanel)
    onThirdPanelChanged: _load(thirdLoader, thirdPanel)
    onFourthPanelChanged: _load(fourthLoader, fourthPanel)
    onLeftOverlayPanelChanged: _load(leftOverlayLoader, leftOverlayPanel)
    onRightOverlayPanelChanged: _load(rightOverlayLoader, rightOverlayPanel)
    onFullScreenOverlayPanelChanged: _load(fullScreenOverlayLoader, fullScreenOverlayPanel)
    Component.onCompleted: {
        _load(primaryLoader, primaryPanel)
        _load(secondLoader, secondPanel)
        _load(thirdLoader, thirdPanel)
        _load(fourthLoader, fourthPanel)
        _load(leftOverlayLoader, leftOverlayPanel)
        _load(rightOverlayLoader, rightOverlayPanel)
        _load(fullScreenOverlayLoader, fullScreenOverlayPanel)
    }

    Item {
        id: panelArea
        objectName: "panelArea"
        x: screen.padding
        y: screen.topPadding
        width: screen.contentWd
        height: screen.contentHg

        readonly property real half: screen.halfPanelWidth
        readonly property real halfH: screen.halfPanelHeight
        readonly property real wo: screen.widthOffset
        readonly property real ho: screen.heightOffset
        readonly property real rightHo: screen.rightHeightOffset
        readonly property bool thirdLoaded: thirdLoader.item !== null

        Loader {
            id: primaryLoader
            objectName: "primaryLoader"
            x: 0
            y: 0
            width: screen.panelCount === 1 ? parent.width : parent.half + parent.wo
            height: screen.panelCount === 1 || screen.panelCount === 2
                    || (screen.panelCount === 4 && !parent.thirdLoaded) ? parent.height
                                                                        : parent.halfH + parent.ho
            z: item ? item.z : 0
        }
        Loader {
            id: secondLoader
            objectName: "secondLoader"
            visible: screen.panelCount >= 2
            x: screen.rightTabsX + parent.wo
            y: 0
            width: parent.half - parent.wo
            height: screen.panelCount === 4 ? parent.halfH + parent.rightHo : parent.height
            z: item ? item.z : 0
        }
        Loader {
            id: thirdLoader
            objectName: "thirdLoader"
            visible: screen.panelCount === 3 || (screen.panelCount === 4 && item !== null)
            x: 0
            y: screen.bottomTabsY + parent.ho
            width: parent.half + parent.wo
            height: parent.halfH - parent.ho
            z: item ? item.z : 0
        }
        Loader {
            id: fourthLoader
            objectName: "fourthLoader"
            visible: screen.panelCount === 4
            x: screen.rightTabsX + parent.wo
            y: screen.bottomTabsY + parent.rightHo
            width: parent.half - parent.wo
            height: parent.halfH - parent.rightHo
            z: item ? item.z : 0
        }

        Loader {
            id: leftOverlayLoader
            objectName: "leftOverlayLoader"
            x: primaryLoader.x
            y: 0
            width: primaryLoader.width
            height: parent.height
            z: 100
        }
        Loader {
            id: rightOverlayLoader
            objectName: "rightOverlayLoader"
            x: secondLoader.item ? secondLoader.x : parent.width / 2
            y: 0
            width: secondLoader.item ? secondLoader.width : parent.width / 2
            height: parent.height
            z: 100
        }
        Loader {
            id: fullScreenOverlayLoader
            objectName: "fullScreenOverlayLoader"
            anchors.fill: parent
            z: 101
        }
    }
}
