import QtQuick 2.0
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import App 1.0

// The status of the board selected in the unit's one-line scene: its
// breakers on the left (not for inputs and transformers) and their details
// on the right. Closing it clears the selection, which brings the unit's
// scene back.
Panel {
    id: panel

    readonly property var oneLine: Presentation.oneLine
    readonly property int board: oneLine ? oneLine.selectedBoardId : ConfigureUnitPresenter.NumBoards
    readonly property bool inputOrXfm: board >= ConfigureUnitPresenter.INPUT_1 && board <= ConfigureUnitPresenter.XFMLAST
    readonly property bool panelBoard: oneLine && typeof oneLine.isPanelBoard === "function" && oneLine.isPanelBoard(board)
    readonly property bool topLevel: !parent || parent.width === 0
    property bool hiding: false
    property var wizard: null

    function grabScreen() {
        oneLinePanel.grabScreen()
    }
    function updateOneLine() {
        oneLinePanel.updateOneLine()
    }
    function clearSelection() {
        if (!oneLine)
            return
        oneLine.selectedBoardId = ConfigureUnitPresenter.NumBoards
        oneLine.selectedItem = { "board": ConfigureUnitPresenter.NumBoards, "breaker": -1 }
    }
    // The add-breaker wizard goes with the panel it was opened from.
    function closeWizard() {
        if (wizard)
            wizard.destroy()
        wizard = null
    }
    function hide() {
        hiding = true
        closeWizard()
        clearSelection()
        panel.destroy()
    }
    function openWizard() {
        var layer = typeof flyoutFog !== "undefined" ? flyoutFog : panel
        var c = Qt.createComponent("qrc:/App/AddBreakerWizard/BreakerWizard.qml")
        if (c.status !== Component.Ready) {
            console.warn("BaseStatusPanel:", c.errorString())
            return null
        }
        Presentation.statusPresenter.isBreakerWizardActive = true
        wizard = c.createObject(layer)
        return wizard
    }

    title: ""
    headerVisible: false
    system: true
    width: topLevel ? oneLinePanel.width : (parent ? parent.width : 0)
    height: topLevel ? 335 : (parent ? parent.height : 0)
    Component.onDestruction: {
        closeWizard()
        if (!hiding && parent)
            clearSelection()
    }

    BaseOneLinePanel {
        id: oneLinePanel
        objectName: "baseOneLinePanel"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        visible: !panel.inputOrXfm
        width: panel.panelBoard ? 390 : 260
        onAddPressed: panel.openWizard()
    }
    StatusDetailsPanel {
        id: details
        objectName: "statusDetailsPanel"
        anchors.right: parent.right
        visible: panel.isOverlay
        isOverlay: panel.isOverlay
        autoWidth: false
        width: panel.inputOrXfm ? panel.width : panel.panelBoard ? panel.width / 2 : panel.width / 1.5
        onCloseDetails: panel.hide()
    }
}
