import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The subfeeds of the stand-alone subfeed modules: one box each, joined
// to a trunk on their right.
OneLineScene {
    id: scene

    readonly property var oneLine: Presentation.oneLine
    readonly property var status: Presentation.statusPresenter
    readonly property real startY: 20
    property var boxes: []
    property var lines: []
    property var elbows: []
    property var subfeedIds: []

    function destroyAll(list) {
        for (var i = 0; i < list.length; ++i)
            list[i].destroy()
        return []
    }
    function build() {
        boxes = destroyAll(boxes)
        lines = destroyAll(lines)
        elbows = destroyAll(elbows)
        var list = oneLine.subfeedList
        var ids = []
        var made = []
        var joints = []
        var joins = []
        var elbowX = width / 2 + 65 + 20
        for (var i = 0; i < list.length; ++i) {
            var id = list[i]
            ids.push(id)
            var box = boxComponent.createObject(scene, {
                objectName: "subfeed_" + id.board + "_" + id.breaker, board: id.board, breaker: id.breaker,
                x: width / 2 - 65, y: startY + 35 * i, itemText: oneLine.getSubfeedName(id),
                itemState: oneLine.getSubfeedState(id) })
            made.push(box)
            var y = startY + 15 + 35 * i
            joints.push(elbowComponent.createObject(scene, { centerX: elbowX, centerY: y }))
            joins.push(lineComponent.createObject(scene, { points: [Qt.point(elbowX, y), Qt.point(box.x + 130, y)] }))
        }
        if (made.length > 0)
            joins.push(lineComponent.createObject(scene, {
                objectName: "trunk", points: [Qt.point(elbowX, startY), Qt.point(elbowX, startY + 15 + 35 * (made.length - 1))] }))
        subfeedIds = ids
        boxes = made
        elbows = joints
        lines = joins
        height = made.length > 0 ? made[made.length - 1].y + 2 * 30 : 340
        markSelection()
        scene.update()
    }
    function markSelection() {
        for (var i = 0; i < boxes.length; ++i)
            boxes[i].selected = status !== null && boxes[i].board === status.selectedBoard
                                && boxes[i].breaker === Number(status.selectedItem)
    }
    function touch(box) {
        oneLine.selectedBoardId = box.board
        status.selectedItem = box.breaker
        markSelection()
        box.selected = true
    }
    function refresh() {
        for (var i = 0; i < boxes.length; ++i) {
            boxes[i].itemState = oneLine.getSubfeedState(subfeedIds[i])
            boxes[i].itemText = oneLine.getSubfeedName(subfeedIds[i])
        }
    }
    function updateOneLine() {
        scene.update()
    }

    width: 250
    height: 340
    grabScreenFile: oneLine ? oneLine.unitImageFileName : ""
    onEnabledChanged: scene.update()
    Component.onCompleted: build()

    Connections {
        target: scene.oneLine
        function onSubfeedListChanged() { scene.build() }
        function onSubfeedStatusChanged(subfeedId) { scene.refresh() }
        function onSubfeedNameChanged(subfeedId) { scene.refresh() }
        function onXfmrVoltageStateChanged() { scene.update() }
    }
    Connections {
        target: scene.status
        function onSelectedItemChanged() { scene.markSelection() }
        function onSelectedBoardChanged() { scene.markSelection() }
    }
    Component {
        id: boxComponent
        Box {
            id: subfeedBox
            property int board: 0
            property int breaker: 0
            width: 130
            height: 30
            textElide: Text.ElideRight
            onItemSelected: scene.touch(subfeedBox)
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
