import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import App 1.0

// The unit's one-line scene: its inputs with their breakers, the
// transformers, and a trunk with the panel boards on its right and the
// subfeeds on its left. Selecting a board hides the scene under a status
// panel for that board until the selection is cleared.
OneLineScene {
    id: scene

    readonly property var oneLine: Presentation.oneLine
    readonly property real startY: 0
    readonly property real breakerXOffset: -18
    readonly property real centre: width / 2
    readonly property real inputShift: 130 / 3
    property bool stateValid: true
    property real xfmrY: 8
    property real componentY: 60
    property var panelList: []
    property var subfeedList: []
    property var statusPanel: null
    // Items of the current build.
    property var xfmrBoxes: []
    property var panelBoxes: []
    property var subfeedBoxes: []
    property var columnLines: []
    property var elbows: []
    property var boxPositions: ({})
    property var subfeedIds: []

    function isInputBreakerOpen(n) {
        return n === 1 ? oneLine.input1BreakerOpen : oneLine.input2BreakerOpen
    }
    function xfmrBottom() {
        return Qt.point(centre, xfmrY + 30)
    }
    function trunkTop() {
        return xfmrBoxes.length > 0 ? xfmrBottom() : Qt.point(centre, componentY)
    }
    function computeXfmrY() {
        if (oneLine.input1Enabled) {
            if (oneLine.input1BreakerInstalled)
                return input1Breaker.y + input1Breaker.height + 10
            if (oneLine.input2Enabled && oneLine.input2BreakerInstalled)
                return input2Breaker.y + input2Breaker.height + 10
            return input1.y + input1.height + 10
        }
        return startY + 4
    }
    function computeComponentY() {
        if (xfmrBoxes.length > 0)
            return xfmrBottom().y + 22
        // Where input 1's line ends, or input 1's bottom.
        return oneLine.input1Enabled ? xfmrY : input1.y + input1.height
    }
    function destroyAll(list) {
        for (var i = 0; i < list.length; ++i)
            list[i].destroy()
        return []
    }
    function rebuildXfmrs() {
        xfmrBoxes = destroyAll(xfmrBoxes)
        var list = oneLine.xfmrList
        var made = []
        var positions = boxPositions
        for (var i = 0; i < list.length; ++i) {
            var board = Number(list[i])
            positions[board] = i
            made.push(boxComponent.createObject(scene, {
                objectName: "xfmr_" + board, board: board, breaker: -1, kind: "xfmr",
                x: centre - 65, y: xfmrY, itemText: oneLine.getXfmrName(board),
                itemState: oneLine.getXfmrState(board) }))
        }
        boxPositions = positions
        xfmrBoxes = made
        rebuildColumns()
    }
    function rebuildColumns() {
        componentY = computeComponentY()
        panelBoxes = destroyAll(panelBoxes)
        subfeedBoxes = destroyAll(subfeedBoxes)
        columnLines = destroyAll(columnLines)
        elbows = destroyAll(elbows)
        var trunk = trunkTop()
        var panelX = trunk.x + 90 - 65
        var subfeedX = trunk.x - 90 - 65
        var made = []
        var positions = boxPositions
        for (var i = 0; i < panelList.length; ++i) {
            var board = Number(panelList[i])
            positions[board] = i
            made.push(boxComponent.createObject(scene, {
                objectName: "panel_" + board, board: board, breaker: -1, kind: "panel",
                x: panelX, y: componentY + 35 * i, itemText: oneLine.getPanelName(board),
                itemState: oneLine.getPanelState(board) }))
        }
        boxPositions = positions
        panelBoxes = made
        var subs = []
        var ids = []
        for (var j = 0; j < subfeedList.length; ++j) {
            var id = subfeedList[j]
            ids.push(id)
            subs.push(boxComponent.createObject(scene, {
                objectName: "subfeed_" + id.board + "_" + id.breaker, board: id.board, breaker: id.breaker,
                kind: "subfeed", x: subfeedX, y: componentY + 35 * j, itemText: oneLine.getSubfeedName(id),
                itemState: oneLine.getSubfeedState(id) }))
        }
        subfeedIds = ids
        subfeedBoxes = subs
        var rows = Math.max(panelBoxes.length, subfeedBoxes.length)
        var joints = []
        var lines = []
        for (var r = 0; r < rows; ++r) {
            var elbowY = componentY + 15 + 35 * r
            joints.push(elbowComponent.createObject(scene, { centerX: trunk.x, centerY: elbowY }))
            if (r < panelBoxes.length)
                lines.push(lineComponent.createObject(scene, {
                    points: [Qt.point(trunk.x, elbowY), Qt.point(panelBoxes[r].x, elbowY)] }))
            if (r < subfeedBoxes.length)
                lines.push(lineComponent.createObject(scene, {
                    points: [Qt.point(trunk.x, elbowY), Qt.point(subfeedBoxes[r].x + 130, elbowY)] }))
        }
        if (rows > 0)
            lines.push(lineComponent.createObject(scene, {
                objectName: "trunk", points: [trunk, Qt.point(trunk.x, componentY + 15 + 35 * (rows - 1))] }))
        elbows = joints
        columnLines = lines
        var lowest = rows > 0 ? componentY + 35 * (rows - 1) : componentY
        height = Math.max(340, lowest + 2 * 30)
        scene.update()
    }
    function readLists() {
        panelList = oneLine.panelList
        subfeedList = oneLine.subfeedList
    }
    function select(box) {
        if (viewOnly)
            return
        oneLine.selectedItem = { "board": box.board, "breaker": box.breaker }
    }
    function selectInput(board) {
        if (!viewOnly)
            oneLine.selectedItem = { "board": board, "breaker": 0 }
    }
    function boxFor(list, board) {
        for (var i = 0; i < list.length; ++i)
            if (list[i].board === board)
                return list[i]
        return null
    }
    // A board selected: the scene gives way to that board's status panel.
    function handleSelection() {
        var board = oneLine.selectedBoardId
        if (board >= 0 && board < ConfigureUnitPresenter.NumBoards) {
            if (!stateValid || !scene.visible)
                return
            stateValid = false
            scene.visible = false
            if (oneLine.isPanelBoard(board))
                building.show(qsTr("Please Wait") + Presentation.translationToken,
                              qsTr("Building panel...") + Presentation.translationToken)
            else if (board >= ConfigureUnitPresenter.START_SFM)
                building.show(qsTr("Please Wait") + Presentation.translationToken,
                              qsTr("Building subfeeds...") + Presentation.translationToken)
            panelTimer.restart()
        } else {
            stateValid = true
            scene.visible = true
        }
    }
    function updateOneLine() {
        scene.update()
    }

    width: 390
    height: 340
    grabScreenFile: oneLine ? oneLine.unitImageFileName : ""

    Component.onCompleted: {
        xfmrY = computeXfmrY()
        readLists()
        rebuildXfmrs()
    }
    Component.onDestruction: building.hide()
    onXfmrYChanged: rebuildXfmrs()

    Connections {
        target: scene.oneLine
        function onXfmrListChanged() { scene.rebuildXfmrs() }
        function onPanelListChanged() {
            scene.panelList = scene.oneLine.panelList
            scene.rebuildColumns()
        }
        function onSubfeedListChanged() {
            scene.subfeedList = scene.oneLine.subfeedList
            scene.rebuildColumns()
        }
        function onXfmrStatusChanged(xfmrId) {
            var box = scene.boxFor(scene.xfmrBoxes, xfmrId)
            if (box)
                box.itemState = scene.oneLine.getXfmrState(xfmrId)
        }
        function onPanelStatusChanged(panelId) {
            var box = scene.boxFor(scene.panelBoxes, panelId)
            if (box)
                box.itemState = scene.oneLine.getPanelState(panelId)
        }
        function onSubfeedStatusChanged(subfeedId) { scene.refreshSubfeeds() }
        function onSubfeedNameChanged(subfeedId) { scene.refreshSubfeeds() }
        function onInput1PowerLineStateChanged() { scene.update() }
        function onInput2PowerLineStateChanged() { scene.update() }
        function onXfmrVoltageStateChanged() { scene.update() }
        function onInput1EnabledChanged() { scene.xfmrY = scene.computeXfmrY() }
        function onInput2EnabledChanged() { scene.xfmrY = scene.computeXfmrY() }
        function onInput1BreakerInstalledChanged() { scene.xfmrY = scene.computeXfmrY() }
        function onInput2BreakerInstalledChanged() { scene.xfmrY = scene.computeXfmrY() }
        function onInput1BreakerOpenChanged() { scene.update() }
        function onInput2BreakerOpenChanged() { scene.update() }
        function onSelectedBoardIdChanged() { scene.handleSelection() }
    }
    function refreshSubfeeds() {
        for (var i = 0; i < subfeedBoxes.length; ++i) {
            var id = subfeedIds[i]
            subfeedBoxes[i].itemState = oneLine.getSubfeedState(id)
            subfeedBoxes[i].itemText = oneLine.getSubfeedName(id)
        }
    }

    Timer {
        id: panelTimer
        interval: 1
        onTriggered: {
            var layer = typeof flyoutFog !== "undefined" ? flyoutFog : scene.parent
            var panel = Qt.createComponent("qrc:/App/Panels/BaseStatusPanel.qml")
            if (panel.status !== Component.Ready) {
                console.warn("UnitOneLine:", panel.errorString())
                return
            }
            var made = panel.createObject(layer, { isOverlay: true })
            made.anchors.fill = layer
            made.anchors.margins = Skin.body.panelPadding
            scene.statusPanel = made
            // Built: a panel scene that shows its own message has replaced it.
            building.hide()
        }
    }
    SceneMessage { id: building }

    // Inputs and their breakers.
    Input {
        id: input1
        objectName: "input1"
        visible: scene.oneLine.input1Enabled
        orientation: Qt.Vertical
        x: scene.centre - width / 2 - (scene.oneLine.input2Enabled ? scene.inputShift : 0)
        y: scene.startY
        itemState: scene.oneLine.input1State
        labelText: (scene.oneLine.input2Enabled ? qsTr("Input 1") : qsTr("Input")) + Presentation.translationToken
        labelOnLeft: scene.oneLine.input2Enabled
        MouseArea {
            anchors.fill: parent
            onClicked: scene.selectInput(ConfigureUnitPresenter.INPUT_1)
        }
    }
    Breaker {
        id: input1Breaker
        objectName: "input1Breaker"
        visible: scene.oneLine.input1Enabled && scene.oneLine.input1BreakerInstalled
        orientation: Qt.Vertical
        isOpen: scene.oneLine.input1BreakerOpen
        x: input1.x + input1.width / 2 + scene.breakerXOffset
        y: input1.y + input1.height + 2
    }
    Input {
        id: input2
        objectName: "input2"
        visible: scene.oneLine.input2Enabled
        orientation: Qt.Vertical
        x: scene.centre - width / 2 + scene.inputShift
        y: scene.startY
        itemState: scene.oneLine.input2State
        labelText: qsTr("Input 2") + Presentation.translationToken
        MouseArea {
            anchors.fill: parent
            onClicked: scene.selectInput(ConfigureUnitPresenter.INPUT_2)
        }
    }
    Breaker {
        id: input2Breaker
        objectName: "input2Breaker"
        visible: scene.oneLine.input2Enabled && scene.oneLine.input2BreakerInstalled
        orientation: Qt.Vertical
        isOpen: scene.oneLine.input2BreakerOpen
        x: input2.x + input2.width / 2 + scene.breakerXOffset
        y: input2.y + input2.height + 2
    }
    PowerLine {
        objectName: "input1Upper"
        enabled: input1.visible
        state: scene.oneLine.input1PowerLineState
        points: !input1.visible ? []
              : input1Breaker.visible ? [Qt.point(input1.x + input1.width / 2, input1.y + input1.height),
                                         Qt.point(input1.x + input1.width / 2, input1Breaker.y)]
              : [Qt.point(input1.x + input1.width / 2, input1.y + input1.height),
                 Qt.point(input1.x + input1.width / 2, scene.xfmrY)]
    }
    PowerLine {
        objectName: "input1Lower"
        enabled: input1Breaker.visible
        state: scene.oneLine.input1BreakerOpen ? IOneLinePresenter.UnknownPowerFlow
                                               : scene.oneLine.input1PowerLineState
        points: !input1Breaker.visible ? []
              : [Qt.point(input1.x + input1.width / 2, input1Breaker.y + input1Breaker.height),
                 Qt.point(input1.x + input1.width / 2, scene.xfmrY)]
    }
    PowerLine {
        objectName: "input2Upper"
        enabled: input2.visible
        state: scene.oneLine.input2PowerLineState
        points: !input2.visible ? []
              : input2Breaker.visible ? [Qt.point(input2.x + input2.width / 2, input2.y + input2.height),
                                         Qt.point(input2.x + input2.width / 2, input2Breaker.y)]
              : [Qt.point(input2.x + input2.width / 2, input2.y + input2.height),
                 Qt.point(input2.x + input2.width / 2, scene.xfmrY)]
    }
    PowerLine {
        objectName: "input2Lower"
        enabled: input2Breaker.visible
        state: scene.oneLine.input2BreakerOpen ? IOneLinePresenter.UnknownPowerFlow
                                               : scene.oneLine.input2PowerLineState
        points: !input2Breaker.visible ? []
              : [Qt.point(input2.x + input2.width / 2, input2Breaker.y + input2Breaker.height),
                 Qt.point(input2.x + input2.width / 2, scene.xfmrY)]
    }

    Component {
        id: boxComponent
        Box {
            id: unitBox
            property int board: 0
            property int breaker: -1
            property string kind
            width: 130
            height: 30
            textElide: Text.ElideRight
            selected: kind !== "subfeed" && scene.oneLine.selectedBoardId === board
            onItemSelected: scene.select(unitBox)
        }
    }
    Component {
        id: elbowComponent
        Elbow {
            flowState: scene.oneLine.xfmrVoltageState
        }
    }
    Component {
        id: lineComponent
        PowerLine {
            state: scene.oneLine.xfmrVoltageState
        }
    }
}
