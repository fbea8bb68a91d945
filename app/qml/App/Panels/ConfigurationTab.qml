import QtQuick 2.0
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import App 1.0
import "../AddBreakerWizard/BreakerMath.js" as BreakerMath

// The settings of the selected board or breaker, editable by the roles
// that may change them; Delete removes a panel board's breaker and Clear
// Panel all of them. Save validates the board before anything is stored.
// A save that would take more than the edit (a large A side uninstalls its
// B side) asks first; so do Delete and Clear Panel, which save the board.
// Edits and a question belong to the breaker they were made for: when the
// selection moves on, the edits are dropped and the question is withdrawn,
// so that nothing is saved, deleted or cleared on another panel.
Rectangle {
    id: tab

    readonly property var status: Presentation.statusPresenter
    readonly property int board: status ? status.selectedBoard : 0
    readonly property int item: status ? Number(status.selectedItem) : 0
    readonly property int role: Presentation.shell.userRole
    readonly property bool panelBoard: Presentation.oneLine && typeof Presentation.oneLine.isPanelBoard === "function"
                                       ? Presentation.oneLine.isPanelBoard(board) : BreakerMath.isPbm(board)
    readonly property bool canDelete: role >= Presentation.shell.roleFor(IShellPresenter.ChangeUnitConfiguration)
                                      && panelBoard
    property var messageBox: null
    // The breaker the rows were built for, and that of an open Delete or
    // Clear Panel question.
    property var rowsTarget: null
    property var question: null
    property var questionTarget: null

    function shownTarget() {
        return { board: status.selectedBoard, item: Number(status.selectedItem) }
    }
    function sameTarget(a, b) {
        return a !== null && b !== null && a.board === b.board && a.item === b.item
    }
    function followSelection() {
        var now = shownTarget()
        if (rowsTarget !== null && !sameTarget(rowsTarget, now) && (browser.edit || browser.activeInvalid))
            browser.revert()
        if (question && !sameTarget(questionTarget, now)) {
            question.hide()
            question = null
        }
        rebuildTimer.restart()
    }
    // Whether the user's role may change a setting of board b, as the unit
    // configuration declares it.
    function writable(b, setting) {
        return role >= Presentation.shell.roleFor(Presentation.configureUnit.writeOperationOf(b, setting))
    }
    function settingsFor(b, i) {
        var s = status.getBreakerSettingOffset(Math.max(i, 0))
        var neutralSetting = BreakerMath.S.NeutralLocation + s
        return BreakerMath.configurationSettings(b, i, {
            offset: s, fourPole: Presentation.configureUnit.is4Pole(),
            writable: function(setting) { return tab.writable(b, setting) },
            storedNeutral: status.optionForValue(neutralSetting, status.settingValue(neutralSetting)),
            storedPoles: Number(status.settingValue(BreakerMath.S.BreakerNumPoles + s)) })
    }
    function rebuild() {
        if (!enabled || !visible || !status)
            return
        rowsTarget = shownTarget()
        browser.settingsList = settingsFor(rowsTarget.board, rowsTarget.item)
    }
    function changeArray(changes) {
        var list = []
        for (var key in changes)
            list[Number(key)] = changes[key]
        return list
    }
    function openBox(title, text, buttons) {
        var layer = typeof flyoutFog !== "undefined" ? flyoutFog : tab
        messageBox = boxComponent.createObject(layer, { title: title, text: text, buttonModel: buttons })
        return messageBox
    }
    // The question of a save of the board with the given edits, after `text`.
    function withSaveQuestion(text, changes) {
        var question = status.saveQuestion(changes)
        return question === "" ? text : text === "" ? question : text + "\n\n" + question
    }
    function save() {
        var question = status.saveQuestion(changeArray(browser.changeList))
        if (question !== "") {
            openBox(qsTr("EDIT BREAKER") + Presentation.translationToken, question,
                    [{ name: qsTr("Cancel") + Presentation.translationToken, ActivePath: false },
                     { name: qsTr("Continue") + Presentation.translationToken, ActivePath: true,
                       callback: function() { tab.startSave() } }])
            return
        }
        startSave()
    }
    function startSave() {
        waitMessage.open(qsTr("Please Wait") + Presentation.translationToken,
            qsTr("Waiting for the validation of the settings to complete...") + Presentation.translationToken)
        // Lets the message be drawn before the validation holds the thread.
        saveTimer.restart()
    }
    function validateAndSave() {
        // Edits the selection left behind were dropped: nothing to save.
        if (!browser.edit) {
            waitMessage.close()
            return
        }
        var changes = changeArray(browser.changeList)
        if (status.validate(changes)) {
            // The unit configuration stores the whole save at once.
            status.setSettingValues(changes)
            browser.revert()
            waitMessage.close()
            status.saveComplete()
        } else {
            waitMessage.close()
            openBox(qsTr("EDIT BREAKER") + Presentation.translationToken,
                    qsTr("Validation has failed.  Please review the changes made.") + Presentation.translationToken
                    + "\n" + status.lastValidationResults(),
                    [{ name: qsTr("OK") + Presentation.translationToken, ActivePath: true }])
        }
    }
    // The answer acts on the breaker or panel the question was asked about.
    function ask(title, text, answer, action) {
        var target = shownTarget()
        questionTarget = target
        question = openBox(title, withSaveQuestion(text, []),
                           [{ name: qsTr("Cancel") + Presentation.translationToken, ActivePath: false },
                            { name: answer, ActivePath: true, callback: function() {
                                tab.question = null
                                action(target)
                            } }])
        return question
    }
    function confirmDelete() {
        return ask(qsTr("DELETE BREAKER") + Presentation.translationToken,
                   qsTr("Are you sure you want to delete breaker?") + Presentation.translationToken,
                   qsTr("Delete") + Presentation.translationToken,
                   function(target) { tab.status.deleteBreaker(target.board, target.item) })
    }
    function confirmClear() {
        return ask(qsTr("CLEAR PANEL") + Presentation.translationToken,
                   qsTr("Are you sure you want to delete all breakers from this panel?") + Presentation.translationToken,
                   qsTr("Clear") + Presentation.translationToken,
                   function(target) { tab.status.clearPanel(target.board) })
    }

    color: Skin.body.panel.body.bgColorTop
    onVisibleChanged: rebuildTimer.restart()
    onEnabledChanged: {
        if (enabled && !browser.edit && !browser.activeInvalid)
            rebuildTimer.restart()
    }
    Component.onCompleted: rebuildTimer.restart()

    // The rows offered follow the role.
    Connections {
        target: Presentation.shell
        function onUserRoleChanged() { rebuildTimer.restart() }
    }
    Connections {
        target: tab.status
        function onSelectedItemChanged() { tab.followSelection() }
        function onSelectedGroupChanged() { tab.followSelection() }
        function onSelectedBoardChanged() { tab.followSelection() }
    }
    Timer {
        id: rebuildTimer
        objectName: "rebuildTimer"
        interval: 300
        onTriggered: tab.rebuild()
    }
    Timer {
        id: saveTimer
        objectName: "saveTimer"
        interval: 1
        onTriggered: tab.validateAndSave()
    }
    Component {
        id: boxComponent
        MessageBox {}
    }

    SettingsBrowser {
        id: browser
        objectName: "settingsBrowser"
        anchors.fill: parent
        anchors.margins: 10
        anchors.bottomMargin: buttonRow.height + 20
        settings: tab.status
        propertyColumnWidth: width * 0.55
        headerModel: [qsTr("Property") + Presentation.translationToken, qsTr("Value") + Presentation.translationToken]
        readOnly: !BreakerMath.configurationEditable(settingsList, function(setting) {
            return tab.writable(tab.rowsTarget ? tab.rowsTarget.board : tab.board, setting)
        })
    }
    Item {
        id: buttonRow
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        height: 40
        PanelButton {
            objectName: "deleteButton"
            anchors.left: parent.left
            width: 120
            height: parent.height
            visible: tab.canDelete && tab.item > 0
            text: qsTr("Delete") + Presentation.translationToken
            onClicked: tab.confirmDelete()
        }
        PanelButton {
            objectName: "clearPanelButton"
            anchors.left: parent.left
            width: 120
            height: parent.height
            visible: tab.canDelete && tab.item === 0
            text: qsTr("Clear Panel") + Presentation.translationToken
            onClicked: tab.confirmClear()
        }
        PanelButton {
            objectName: "cancelButton"
            anchors.right: saveButton.left
            anchors.rightMargin: 10
            width: 100
            height: parent.height
            enabled: browser.edit || browser.activeInvalid
            text: qsTr("Cancel") + Presentation.translationToken
            onClicked: browser.revert()
        }
        PanelButton {
            id: saveButton
            objectName: "saveButton"
            anchors.right: parent.right
            width: 100
            height: parent.height
            enabled: browser.edit && !browser.activeInvalid
            text: qsTr("Save") + Presentation.translationToken
            onClicked: tab.save()
        }
    }

    // The wait message of the work above; it goes with this item.
    WaitMessage {
        id: waitMessage
    }
}
