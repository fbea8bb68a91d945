import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import App 1.0
import "PanelRows.js" as Rows

// The one-line scene of the selected panel board: the mains breaker on top,
// one box per breaker or free pole on the sides the board's layout gives,
// slot numbers beside them and a line from the centre column to each box.
// In slot-choosing mode (the add-breaker wizard) free poles that can take
// the new breaker are selectable and the chosen one shows "New Breaker".
OneLineScene {
    id: scene

    readonly property var status: Presentation.statusPresenter
    property int numberOfPolesSelected: 1
    property int slotSelected: 0
    property int oldSlotSelected: -1
    property bool fillSelected: false
    property var fillSelectedList: []
    property int addBreakerSlot: 0
    property bool invertSelectable: false
    property bool basePanelDirty: false
    // The next build keeps the selection.
    property bool keepSelection: false
    readonly property real centre: width / 2
    // The board's layout as of the last build.
    property int layout: 0
    readonly property int lineState: status && status.mainsOpen ? IOneLinePresenter.UnknownPowerFlow
                                                              : scene.voltageState()
    // The items of the current build, to destroy on the next one.
    property var mainsBox: null
    property var boxes: []
    property var lines: []
    property var numbers: []
    property var newBoxes: []

    signal fillListComplete()

    function voltageState() {
        var oneLine = Presentation.oneLine
        return oneLine && typeof oneLine.xfmrVoltageState === "number" ? oneLine.xfmrVoltageState
                                                                       : IOneLinePresenter.UnknownPowerFlow
    }
    function item() {
        return status ? Number(status.selectedItem) : -1
    }
    function subfeedModule() {
        var b = status ? status.selectedBoard : 0
        return b >= ConfigureUnitPresenter.START_SFM && b <= ConfigureUnitPresenter.SFMLAST
    }
    function showBuilding() {
        building.show(qsTr("Please Wait") + Presentation.translationToken,
                      qsTr("Building panel...") + Presentation.translationToken)
    }
    function hideBuilding() {
        building.hide()
    }

    function buildOneLine() {
        if (!status || status.selectedBoard === ConfigureUnitPresenter.NumBoards)
            return
        // The base panel's view waits under the wizard; it rebuilds when the
        // wizard has closed.
        if (status.isBreakerWizardActive && !invertSelectable) {
            basePanelDirty = true
            return
        }
        if (visible)
            showBuilding()
        buildTimer.restart()
    }
    function clear() {
        var all = boxes.concat(lines, numbers, newBoxes)
        if (mainsBox)
            all.push(mainsBox)
        for (var i = 0; i < all.length; ++i)
            all[i].destroy()
        mainsBox = null
        boxes = []
        lines = []
        numbers = []
        newBoxes = []
    }
    // A free slot shows the phase of its row, the phase a breaker's pole
    // placed there takes; plain "Available" where the phases are chosen
    // (selectable phasing) or on a subfeed module.
    function freeText(pole) {
        switch (status.selectablePolePhasing() || subfeedModule() ? -1 : status.slotPhase(pole)) {
        case 0: return qsTr("Phase A - Available") + Presentation.translationToken
        case 1: return qsTr("Phase B - Available") + Presentation.translationToken
        case 2: return qsTr("Phase C - Available") + Presentation.translationToken
        }
        return qsTr("Available") + Presentation.translationToken
    }
    function rowY(row) {
        return mainsBox.y + mainsBox.height + 20 + row * Rows.RowPitch
    }
    function slotFree(pole) {
        return status.isSlotAvailable(pole, 1)
    }
    function choosable(pole) {
        return status.isSlotAvailable(pole, numberOfPolesSelected)
    }
    function buildBoxes() {
        if (!status)
            return
        // A scene starts at the panel's mains; one rebuilt once the wizard
        // has closed shows the breaker the wizard brought back.
        if (!invertSelectable && !keepSelection)
            status.selectedItem = 0
        keepSelection = false
        clear()
        layout = status.panelLayout()
        mainsBox = mainsComponent.createObject(scene, { x: centre - 65, y: 8 })
        var made = []
        var list = Rows.boxes(layout, status.numPanelPoles(), status.breakerList(),
                              function(p) { return status.numPoles(p) })
        for (var i = 0; i < list.length; ++i) {
            var b = list[i]
            var props = { first: b.first, poles: b.poles, onRight: b.right, row: b.row, covers: b.covers,
                          installed: b.installed, x: Rows.boxX(centre, b.right), y: rowY(b.row) }
            if (b.installed) {
                props.itemText = status.breakerRating(b.first) + " A"
                props.itemState = status.breakerState(b.first)
                props.neutral = status.breakerNeutralLocation(b.first)
                props.labels = Rows.poleLabels(props.neutral, status.breakerPolePhases(b.first))
            } else {
                props.itemText = freeText(b.first)
                props.itemState = IOneLinePresenter.UnknownState
                props.free = slotFree(b.first)
            }
            made.push(breakerComponent.createObject(scene, props))
        }
        boxes = made
        if (fillSelected)
            fillAll()
        hideBuilding()
        fillListComplete()
        var last = made.length > 0 ? made[made.length - 1] : mainsBox
        height = Math.max(last.y + last.height + 30, mainsBox.y + mainsBox.height + 30)
        decorateTimer.restart()
    }
    function boxOf(pole) {
        for (var i = 0; i < boxes.length; ++i)
            if (boxes[i].first === pole)
                return boxes[i]
        return null
    }
    function addLine(box) {
        var midY = box.y + box.height / 2
        var innerX = box.onRight ? box.x : box.x + box.width
        var line = lineComponent.createObject(scene, { points: [Qt.point(centre, midY), Qt.point(innerX, midY)] })
        line.visible = Qt.binding(function() { return box.visible })
        box.line = line
        return line
    }
    function decorate() {
        if (!mainsBox)
            return
        var made = []
        var numbered = []
        var lastY = mainsBox.y + mainsBox.height
        for (var i = 0; i < boxes.length; ++i) {
            var box = boxes[i]
            made.push(addLine(box))
            lastY = Math.max(lastY, box.y + box.height / 2)
            for (var k = 0; k < box.covers.length; ++k) {
                var p = box.covers[k]
                var right = Rows.isRight(layout, p)
                numbered.push(numberComponent.createObject(scene, {
                    text: p, x: Rows.slotNumberX(centre, right),
                    y: rowY(Rows.rowOf(layout, p)) + Rows.BoxHeight / 2 - 7 }))
            }
        }
        made.push(lineComponent.createObject(scene, {
            points: [Qt.point(centre, mainsBox.y + mainsBox.height), Qt.point(centre, lastY)] }))
        lines = made
        numbers = numbered
        if (addBreakerSlot > 0 && invertSelectable && choosable(addBreakerSlot))
            chooseSlot(addBreakerSlot)
        scene.update()
    }

    // Slot-choosing mode.
    function isChoosable(box) {
        return box.first === slotSelected || (!box.installed && box.free && choosable(box.first))
    }
    function removeNewBoxes() {
        for (var i = 0; i < newBoxes.length; ++i)
            newBoxes[i].destroy()
        newBoxes = []
        for (var j = 0; j < boxes.length; ++j)
            boxes[j].visible = true
    }
    function placeNewBox(pole) {
        var covered = Rows.coveredPoles(layout, pole, numberOfPolesSelected)
        for (var i = 0; i < boxes.length; ++i)
            if (covered.indexOf(boxes[i].first) >= 0)
                boxes[i].visible = false
        var right = Rows.isRight(layout, pole)
        var box = breakerComponent.createObject(scene, {
            first: pole, poles: numberOfPolesSelected, onRight: right, row: Rows.rowOf(layout, pole),
            covers: covered, isNew: true, labels: [], itemText: qsTr("New Breaker") + Presentation.translationToken,
            itemState: IOneLinePresenter.Normal, x: Rows.boxX(centre, right), y: rowY(Rows.rowOf(layout, pole)) })
        var line = addLine(box)
        newBoxes = newBoxes.concat([box, line])
        return box
    }
    function chooseSlot(pole) {
        removeNewBoxes()
        oldSlotSelected = slotSelected
        slotSelected = pole
        placeNewBox(pole)
        if (numberOfPolesSelected > 1)
            scene.update()
    }
    function fillAll() {
        var taken = {}
        var list = []
        for (var i = 0; i < boxes.length; ++i) {
            var b = boxes[i]
            if (b.installed || !b.free || taken[b.first] || !choosable(b.first))
                continue
            var covered = Rows.coveredPoles(layout, b.first, numberOfPolesSelected)
            var clash = false
            for (var k = 0; k < covered.length; ++k)
                clash = clash || taken[covered[k]] === true
            if (clash)
                continue
            for (k = 0; k < covered.length; ++k)
                taken[covered[k]] = true
            list.push(b.first)
        }
        fillSelectedList = list
        for (var j = 0; j < list.length; ++j)
            placeNewBox(list[j])
    }
    function touch(box) {
        if (invertSelectable) {
            if (box.first === slotSelected) {
                removeNewBoxes()
                status.selectedItem = -1
                slotSelected = -1
            } else if (isChoosable(box)) {
                chooseSlot(box.first)
            }
            return
        }
        if (item() === box.first)
            return
        status.selectedItem = box.first
        slotSelected = box.first
    }

    width: 385
    height: 340
    onLineStateChanged: scene.update()
    onFillSelectedChanged: {
        slotSelected = -1
        buildOneLine()
    }
    onEnabledChanged: {
        if (enabled && basePanelDirty && status && !status.isBreakerWizardActive) {
            basePanelDirty = false
            keepSelection = true
            buildOneLine()
        }
    }
    Component.onCompleted: buildOneLine()
    Component.onDestruction: hideBuilding()

    Connections {
        target: scene.status
        function onBreakerListChanged() { scene.buildOneLine() }
        function onSelectedGroupChanged() {
            scene.slotSelected = 0
            scene.oldSlotSelected = -1
            if (scene.status.isBreakerWizardActive && !scene.invertSelectable)
                scene.basePanelDirty = true
            else if (scene.invertSelectable)
                scene.buildOneLine()
        }
        function onBreakerStatusChanged(breakerId) {
            var box = scene.boxOf(breakerId)
            if (box && box.installed)
                box.itemState = scene.status.breakerState(breakerId)
        }
        function onMainStatusChanged() {
            if (scene.mainsBox)
                scene.mainsBox.itemState = scene.status.breakerState(0)
            scene.update()
        }
    }
    Connections {
        target: Presentation.oneLine
        ignoreUnknownSignals: true
        function onXfmrVoltageStateChanged() { scene.update() }
    }
    SceneMessage { id: building }
    Timer {
        id: buildTimer
        interval: 1
        onTriggered: scene.buildBoxes()
    }
    Timer {
        id: decorateTimer
        interval: 1
        onTriggered: scene.decorate()
    }

    Component {
        id: mainsComponent
        Box {
            objectName: "mains"
            width: 130
            height: 35
            itemText: scene.status.panelMainsRating() + " A"
            itemState: scene.status.breakerState(0)
            selected: scene.item() === 0
            selectEnabled: !scene.invertSelectable
            textElide: Text.ElideRight
            onItemStateChanged: scene.update()
            onItemSelected: {
                scene.status.selectedItem = 0
                scene.slotSelected = 0
            }
        }
    }
    Component {
        id: breakerComponent
        Box {
            id: box
            property int first: 0
            property int poles: 1
            property bool onRight: false
            property int row: 0
            property var covers: []
            property bool installed: false
            property bool free: false
            property bool isNew: false
            property int neutral: 0
            property var labels: []
            property var line: null
            readonly property bool choosable: scene.invertSelectable && !isNew && scene.isChoosable(box)

            objectName: isNew ? "newBreaker_" + first : "pole_" + first
            width: 130
            height: Rows.boxHeight(poles)
            textElide: Text.ElideRight
            selected: isNew || (!scene.invertSelectable && scene.item() === first)
            selectEnabled: scene.invertSelectable ? (isNew ? false : choosable)
                                                  : (installed || itemState !== IOneLinePresenter.UnknownState)
            opacity: scene.invertSelectable && !installed && !isNew && !choosable ? 0.5 : 1
            itemTextObj.anchors.leftMargin: !onRight && neutral === Rows.NeutralLeft ? 20 : 4
            itemTextObj.anchors.rightMargin: onRight && neutral === Rows.NeutralRight ? 20 : 4
            onItemSelected: scene.touch(box)

            Column {
                objectName: "poleLabels"
                anchors.top: parent.top
                anchors.topMargin: 7
                x: box.onRight ? box.width - 14 : 4
                spacing: 35 - 16
                Repeater {
                    // A left box lists its poles from the last.
                    model: box.onRight ? box.labels : box.labels.slice().reverse()
                    Text {
                        textFormat: Text.PlainText
                        width: 10
                        height: 16
                        text: modelData
                        color: Skin.body.text.fontColor
                        font.pixelSize: 12
                        font.family: Skin.header.defaultFontName
                    }
                }
            }
            Rectangle {
                // Sets the neutral pole apart.
                visible: box.neutral !== 0 && box.poles > 1
                width: parent.width
                height: 1
                color: Qt.rgba(1, 1, 1, 0.25)
                y: (box.neutral === Rows.NeutralLeft) === box.onRight ? 32 : box.height - 33
            }
        }
    }
    Component {
        id: lineComponent
        PowerLine {
            state: scene.lineState
        }
    }
    Component {
        id: numberComponent
        Text {
            objectName: "slotNumber_" + text
            textFormat: Text.PlainText
            width: Rows.SlotNumberWidth
            horizontalAlignment: Text.AlignHCenter
            color: Skin.body.text.fontColor
            font.pixelSize: 14
            font.family: Skin.header.defaultFontName
        }
    }
}
