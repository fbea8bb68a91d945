import QtQuick 2.4
import QelComponents 1.0
import QelComponents 1.0 as Qel
import QelSkin 1.0
import Pelmora 1.0

// The operations offered for the selected board. A box with sub-items
// carries them along and locks them while it is ticked; the remembered
// states go to the presenter as one list, parallel to the operations.
BasePanel {
    id: panel

    property var presenter: Presentation.initBoards
    // One entry per operation: { name, parent, children }.
    property var items: []
    property var checkedStates: []
    readonly property bool anyChecked: checkedStates.indexOf(true) >= 0
    readonly property alias boxes: boxRepeater
    readonly property alias initializeButton: initializeButton
    property QtObject waitBox: null
    property QtObject messageBox: null
    // The confirmed run in progress: { item, title, states }.
    property var running: null

    function host() {
        return typeof flyoutFog !== "undefined" && flyoutFog ? flyoutFog : panel
    }
    function rebuild() {
        var list = []
        var types = presenter ? presenter.initBoardTypes : []
        for (var p = 0; p < types.length; ++p)
            list.push({ name: types[p], parent: -1, children: [] })
        for (p = 0; p < list.length; ++p) {
            var parentType = presenter.parentType(list[p].name)
            if (parentType !== undefined && parentType !== null && parentType >= 0 && parentType < list.length) {
                list[p].parent = parentType
                list[parentType].children.push(p)
            }
        }
        var states = []
        for (p = 0; p < list.length; ++p)
            states.push(false)
        checkedStates = states
        items = list
    }
    function setChecked(position, checked) {
        if (position < 0 || position >= items.length)
            return
        var states = checkedStates.slice()
        states[position] = checked
        var children = items[position].children
        for (var c = 0; c < children.length; ++c)
            states[children[c]] = checked
        checkedStates = states
    }
    function isLocked(position) {
        var parentPosition = items[position] ? items[position].parent : -1
        return parentPosition >= 0 && checkedStates[parentPosition] === true
    }
    function uncheckAll() {
        var states = []
        for (var p = 0; p < checkedStates.length; ++p)
            states.push(false)
        checkedStates = states
    }
    // The run goes to the board and the operations the question was asked
    // about, and its end names that board, whatever the list shows by then.
    function askInitialize() {
        if (!presenter || !anyChecked)
            return
        var target = { item: presenter.selectedItem, title: panel.title, states: checkedStates.slice() }
        messageBox = messageComponent.createObject(host(), {
            title: panel.title,
            text: presenter.initConfirmMessage,
            buttonModel: [{ name: qsTr("Cancel") + Presentation.translationToken },
                          { name: qsTr("Initialize") + Presentation.translationToken, ActivePath: true,
                            callback: function() { panel.startInitialize(target) } }]
        })
    }
    function startInitialize(target) {
        // A board no longer shown (it left the list while the question
        // was open) is not what the user confirmed.
        if (!presenter || presenter.selectedItem !== target.item || panel.title !== target.title)
            return
        running = target
        waitBox = messageComponent.createObject(host(), {
            title: target.title,
            text: qsTr("Please wait while board configuration is being initialized...") + Presentation.translationToken,
            spinnerPresent: true,
            buttonModel: []
        })
        // Lets the frame draw the waiting box before the work starts.
        startTimer.start()
    }
    function closeWait() {
        if (waitBox) {
            waitBox.hide()
            waitBox = null
        }
    }
    function finished() {
        closeWait()
        var name = running ? running.title : panel.title
        running = null
        messageBox = messageComponent.createObject(host(), {
            title: name,
            text: name + qsTr(" initialization command has been completed.") + Presentation.translationToken,
            buttonModel: [{ name: qsTr("Ok") + Presentation.translationToken,
                            callback: function() { panel.uncheckAll() } }]
        })
    }

    title: presenter ? presenter.title : ""

    Component.onCompleted: rebuild()

    Connections {
        target: panel.presenter
        ignoreUnknownSignals: true
        function onSelectedItemChanged() { panel.rebuild() }
        function onInitializationComplete() { panel.finished() }
        function onInitializationFailed(message) {
            panel.closeWait()
            panel.running = null
            panel.messageBox = messageComponent.createObject(panel.host(), {
                title: panel.title, text: message,
                buttonModel: [{ name: qsTr("Ok") + Presentation.translationToken }]
            })
        }
    }
    Connections {
        target: Presentation.shell
        ignoreUnknownSignals: true
        // The display board's erase ends under the shell's lasting message.
        function onShowMessagePanel() { panel.closeWait() }
    }
    Timer {
        id: startTimer
        interval: 1
        onTriggered: if (panel.presenter && panel.running) panel.presenter.initializeBoard(panel.running.item, panel.running.states)
    }
    Component {
        id: messageComponent
        MessageBox {}
    }

    Flickable {
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        anchors.margins: Skin.body.panel.padding
        contentHeight: boxColumn.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: boxColumn
            width: parent.width
            spacing: 10

            Repeater {
                id: boxRepeater
                model: panel.items
                // Square boxes: several may be ticked at once.
                Qel.CheckBox {
                    readonly property int position: index
                    objectName: "initBox" + index
                    x: modelData.parent >= 0 ? 30 : 0
                    width: boxColumn.width - x
                    height: Math.max(implicitHeight, 32)
                    text: modelData.name
                    checked: panel.checkedStates[index] === true
                    readOnly: panel.isLocked(index)
                    enabled: !readOnly
                    onClicked: {
                        panel.setChecked(position, checked)
                        checked = Qt.binding(function() { return panel.checkedStates[position] === true })
                    }
                }
            }
        }
    }

    Row {
        id: footer
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Skin.body.panel.padding

        PanelButton {
            id: initializeButton
            objectName: "initializeButton"
            skin: Skin.body.activePanelButton
            text: qsTr("Initialize") + Presentation.translationToken
            enabled: panel.anyChecked
            onClicked: panel.askInitialize()
        }
    }
}
