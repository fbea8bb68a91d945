import QtQuick 2.4
import QelComponents 1.0

// The base of the module's panels: a system panel with the plus button at
// the left. Dragging its header asks the holding screen to swap panels;
// a resize of the header asks it to resize. Panels reset their editing
// state on resetPanel(), which comes when completed and on each showing.
Panel {
    id: panel

    property bool editMode: false
    property bool isOnStatusScreen: false
    property real _dragStartX: 0
    property real _dragStartY: 0

    signal resetPanel()
    signal requestSwap(Item item, int x, int y, int width, int height)
    signal requestResize(Item item, int width, int height)

    // The panel screen that holds this panel, or null.
    function panelScreen() {
        for (var p = parent; p; p = p.parent)
            if (typeof p.isLeftPanel === "function" && typeof p.indexOfPanelAt === "function")
                return p
        return null
    }
    function _isLeft() {
        var screen = panelScreen()
        return screen !== null && screen.isLeftPanel(panel)
    }
    function setOverlay(source) {
        var screen = panelScreen()
        if (!screen)
            return
        if (_isLeft())
            screen.leftOverlayPanel = source
        else
            screen.rightOverlayPanel = source
    }
    function setOppositeOverlay(source) {
        var screen = panelScreen()
        if (!screen)
            return
        if (_isLeft())
            screen.rightOverlayPanel = source
        else
            screen.leftOverlayPanel = source
    }
    function _oppositeOverlay() {
        var screen = panelScreen()
        if (!screen)
            return undefined
        return _isLeft() ? screen.rightOverlayPanel : screen.leftOverlayPanel
    }
    function removeOppositeOverlay() {
        setOppositeOverlay(undefined)
    }
    function isOppositeOverlay(source) {
        return _oppositeOverlay() === source
    }
    function isOppositeOverlayRemoved() {
        var overlay = _oppositeOverlay()
        return overlay === undefined || overlay === null
    }
    function isInsideBody(x, y) {
        return x > 0 && x < width && y > headerHeight && y < height
    }

    title: ""
    system: true
    plusButtonAtLeft: true

    Component.onCompleted: resetPanel()
    onVisibleChanged: if (visible) resetPanel()
    onDragStarted: {
        _dragStartX = x
        _dragStartY = y
        z = 99
    }
    onDragFinished: {
        requestSwap(panel, x, y, width, height)
        x = _dragStartX
        y = _dragStartY
        z = 0
    }
    onResizePanel: requestResize(panel, wd, hg)
}
