import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The running update: each chosen board's CPU states, the overall state
// and progress, and the result. It cannot be cancelled, and the role that
// started it stays while it runs (logging out is off). From its end the
// auto-logout counts again: the result waits for its OK as a notice and
// holds the role for nobody who touches the screen later.
UpdateWizardPage {
    id: page

    // The boards the update flashes: those chosen on the earlier pages.
    readonly property var boards: chosenBoards()
    property string overallTitle: qsTr("UPDATE PROGRESS") + Presentation.translationToken
    // From the start of the update to its result.
    readonly property bool running: _running
    property bool _running: false

    // Lets the role go: the update has ended, or its page has.
    function release() {
        if (!_running)
            return
        _running = false
        Presentation.shell.setDisableLogout(false)
    }
    function acknowledge() {
        release()
        if (panel)
            panel.done()
    }
    function showResult(text) {
        release()
        Presentation.shell.showMessagePanel(qsTr("Update Wizard") + Presentation.translationToken, text,
                                            [{ name: qsTr("OK") + Presentation.translationToken, ActivePath: true,
                                               handleSlot: "acknowledge", callbackObject: page }], true)
    }
    function rowOf(board) {
        return boards.indexOf(board)
    }
    function chosenBoards() {
        var all = boardList()
        var chosen = []
        for (var i = 0; i < all.length; ++i)
            if (presenter.isBoardSelected(i))
                chosen.push(all[i])
        return chosen
    }

    pageTitle: qsTr("Update Progress") + Presentation.translationToken
    previousVisible: false
    cancelVisible: false
    nextVisible: false

    onPanelChanged: {
        if (!panel)
            return
        // The page follows the presenter before the update starts: a start
        // refused at once reports its failure from inside startUpgrade,
        // before the page's bindings have followed the panel.
        updates.target = panel.presenter
        _running = true
        Presentation.shell.setDisableLogout(true)
        panel.startUpdate()
    }
    Component.onDestruction: release()

    Connections {
        id: updates
        target: null
        function onCpuOneStateChanged(board) {
            var row = page.rowOf(board)
            if (row >= 0 && rows.itemAt(row))
                rows.itemAt(row).cpuOne = updates.target.getCPUOneState(board)
        }
        function onCpuTwoStateChanged(board) {
            var row = page.rowOf(board)
            if (row >= 0 && rows.itemAt(row))
                rows.itemAt(row).cpuTwo = updates.target.getCPUTwoState(board)
        }
        function onOverallProgressStateChanged() { page.overallTitle = updates.target.overallProgressState }
        function onUpdateFailure() {
            page.showResult(qsTr("Firmware Update Failed.\n\nFail Reason: \n") + Presentation.translationToken
                            + updates.target.getFailMessage())
        }
        function onUpdateSuccessful() {
            page.showResult(qsTr("Firmware Update Successful") + Presentation.translationToken)
        }
    }

    Grid {
        id: grid
        columns: 2
        rows: Math.ceil(page.boards.length / 2)
        flow: Grid.TopToBottom
        columnSpacing: 100
        rowSpacing: 4
        Repeater {
            id: rows
            model: page.boards
            Row {
                objectName: "progress_" + modelData
                property string cpuOne: page.presenter ? page.presenter.getCPUOneState(modelData) : ""
                property string cpuTwo: page.presenter ? page.presenter.getCPUTwoState(modelData) : ""
                spacing: 6
                BodyText { width: 50; text: page.presenter ? page.presenter.getBoardName(modelData) : "" }
                BodyText { objectName: "cpuOne"; width: 120; text: parent.cpuOne }
                BodyText { objectName: "cpuTwo"; width: 120; text: parent.cpuTwo }
            }
        }
    }
    BodyText {
        id: overall
        objectName: "overallState"
        anchors.top: grid.bottom
        anchors.topMargin: 20
        font.pixelSize: Skin.body.bodyText.fontSize + 5
        text: page.overallTitle
    }
    BarGraph {
        objectName: "progressBar"
        anchors.top: overall.bottom
        anchors.topMargin: 10
        anchors.left: parent.left
        anchors.right: parent.right
        height: 40
        orientation: Qt.Horizontal
        displayTicks: true
        displayTickNumber: true
        value: page.presenter ? page.presenter.totalProgress : 0
        normalColor: Skin.header.tabBar.selectedColor
        warningColor: Skin.header.tabBar.selectedColor
        criticalColor: Skin.header.tabBar.selectedColor
    }
}
