import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The one-line building blocks: where lines attach to symbols, what a click
// on a symbol does in the system and unit views, boxes, elbows and the
// scene's request for line points.
TestCase {
    id: testCase
    name: "OneLine"
    when: windowShown
    visible: true
    width: 800
    height: 600

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }
    function spy(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
    }

    function init() {
        Presentation.oneLine.selectedUnitId = undefined
        Presentation.oneLine.selectedItemId = undefined
        Presentation.oneLine.setAttachedUnitId(undefined)
    }

    Component {
        id: sceneComponent
        OneLineScene {
            property alias line: line
            property alias input: input
            property alias breaker: breaker
            property alias verticalBreaker: verticalBreaker
            property alias box: box
            property alias point: point
            PowerLine { id: line }
            Input { id: input; x: 100; y: 40 }
            Breaker { id: breaker; x: 200; y: 100 }
            Breaker { id: verticalBreaker; x: 40; y: 200; orientation: Qt.Vertical }
            Box { id: box; x: 20; y: 10; width: 130; height: 30 }
            Item { id: point; x: 300; y: 80 }
        }
    }

    Component {
        id: uprightInputs
        OneLineScene {
            width: 400
            height: 200
            Input { objectName: "right"; x: 100; y: 40; orientation: Qt.Vertical; labelText: "Input 1" }
            Input { objectName: "left"; x: 250; y: 40; orientation: Qt.Vertical; labelText: "Input 2"; labelOnLeft: true }
        }
    }
    // The scene box of an item, turned as it is drawn.
    function sceneBox(item, scene) {
        var a = item.mapToItem(scene, 0, 0)
        var b = item.mapToItem(scene, item.width, item.height)
        return { left: Math.min(a.x, b.x), right: Math.max(a.x, b.x), top: Math.min(a.y, b.y), bottom: Math.max(a.y, b.y) }
    }
    // An upright input's label sits beside the circle, not over it.
    function test_upright_input_label_beside_the_circle() {
        var scene = createTemporaryObject(uprightInputs, testCase)
        var sides = ["right", "left"]
        for (var i = 0; i < 2; ++i) {
            var input = findChild(scene, sides[i])
            var symbol = sceneBox(input, scene)
            var label = sceneBox(findChild(input, "label"), scene)
            if (sides[i] === "right")
                verify(label.left >= symbol.right, "label at " + label.left + ", circle to " + symbol.right)
            else
                verify(label.right <= symbol.left, "label to " + label.right + ", circle at " + symbol.left)
            // Beside it: level with the circle.
            verify(label.top < symbol.bottom && label.bottom > symbol.top)
        }
    }

    function test_attachment_data() {
        var w = Skin.body.powerLine.width
        var input = Skin.drawer.oneLineItem.input
        var breaker = Skin.drawer.oneLineItem.breakerClose
        return [
            { tag: "input left", item: "input", side: IOneLinePresenter.Left, x: 100, y: 40 + input.height / 2 },
            { tag: "input right", item: "input", side: IOneLinePresenter.Right,
              x: 100 + input.width, y: 40 + input.height / 2 },
            { tag: "input top", item: "input", side: IOneLinePresenter.Top, x: 100 + input.width / 2, y: 40 },
            { tag: "input bottom", item: "input", side: IOneLinePresenter.Bottom,
              x: 100 + input.width / 2, y: 40 + input.height },
            { tag: "box right", item: "box", side: IOneLinePresenter.Right, x: 150, y: 25 },
            { tag: "size 0 left", item: "point", side: IOneLinePresenter.Left, x: 300 + w / 2, y: 80 },
            { tag: "size 0 right", item: "point", side: IOneLinePresenter.Right, x: 300 - w / 2, y: 80 },
            { tag: "size 0 top", item: "point", side: IOneLinePresenter.Top, x: 300, y: 80 + w / 2 },
            { tag: "size 0 bottom", item: "point", side: IOneLinePresenter.Bottom, x: 300, y: 80 - w / 2 },
            { tag: "breaker top", item: "breaker", side: IOneLinePresenter.Top,
              x: 200 + breaker.width / 2, y: 100 + 5 },
            { tag: "breaker bottom", item: "breaker", side: IOneLinePresenter.Bottom,
              x: 200 + breaker.width / 2, y: 100 + breaker.height - 5 },
            { tag: "breaker left", item: "breaker", side: IOneLinePresenter.Left, x: 200, y: 100 + breaker.height / 2 },
            { tag: "vertical breaker top", item: "verticalBreaker", side: IOneLinePresenter.Top,
              x: 40 + breaker.width / 2 + 1, y: 200 + 5 },
            { tag: "vertical breaker bottom", item: "verticalBreaker", side: IOneLinePresenter.Bottom,
              x: 40 + breaker.width / 2 + 1, y: 200 + breaker.height - 5 }
        ]
    }
    function test_attachment(data) {
        var scene = createTemporaryObject(sceneComponent, testCase)
        compare(scene.lineWidth, Skin.body.powerLine.width)
        var p = scene.line.getAttachment(scene[data.item], data.side)
        fuzzyCompare(p.x, data.x, 1e-9)
        fuzzyCompare(p.y, data.y, 1e-9)
    }

    function test_scene_look() {
        var scene = createTemporaryObject(sceneComponent, testCase)
        var skin = Skin.body.powerLine
        compare(scene.width, 370)
        compare(scene.height, 280)
        compare(scene.lineRadius, skin.radius)
        compare(scene.lineDashSize, skin.dashSize)
        compare(scene.lineSpaceSize, skin.spaceSize)
        compare(scene.highLineColor, skin.lineColorHigh)
        verify(Qt.colorEqual(scene.normalFlowColor, skin.flowColorNormal))
        compare(scene.animationRate, Presentation.oneLine.powerLineAnimationRate)
        var rate = Presentation.oneLine.powerLineAnimationRate
        Presentation.oneLine.powerLineAnimationRate = 40
        compare(scene.animationRate, 40)
        Presentation.oneLine.powerLineAnimationRate = rate
    }

    // Completed, the scene asks its lines for their points once.
    Component {
        id: countingScene
        OneLineScene {
            property int requests: 0
            property alias line: line
            PowerLine {
                id: line
                onUpdatePoints: {
                    ++parent.requests
                    points = [Qt.point(0, 0), Qt.point(50, 0)]
                }
            }
        }
    }
    function test_points_requested() {
        var scene = createTemporaryObject(countingScene, testCase)
        compare(scene.requests, 1)
        compare(scene.line.points.length, 2)
        scene.updatePowerLines()
        compare(scene.requests, 2)
        var ids = spy(scene.line, "oneLineIdChangedWithId")
        scene.line.oneLineId = "feeder"
        compare(ids.count, 1)
        compare(ids.signalArguments[0][0], "feeder")
    }

    Component {
        id: symbolComponent
        Item {
            width: 800
            height: 600
            property alias module: module
            property alias unit: unit
            Module { id: module; oneLineId: "PDU 1"; x: 100; y: 100; labelText: "Module" }
            Unit { id: unit; oneLineId: "Unit 2"; x: 700; y: 100 }
        }
    }

    // In the system view a click opens the symbol's details next to it.
    function test_click_in_system_view() {
        var host = createTemporaryObject(symbolComponent, testCase)
        var module = host.module
        compare(module.itemText, "Module")
        mouseClick(module)
        var flyout = module.detailsFlyout
        verify(flyout !== null)
        verify(flyout.visible)
        compare(flyout.parent, flyoutFog)
        compare(flyout.titleText, "Details of PDU 1")
        compare(flyout.componentId, "PDU 1")
        verify(!flyout.rightArrow)
        compare(Presentation.oneLine.selectedItemId, undefined)
        // The rows: a component with its status, a property with value and unit.
        var list = findChild(flyout, "detailsList").item
        verify(list !== null)
        tryCompare(list, "count", 2)
        var texts = []
        for (var i = 0; i < 2; ++i) {
            list.currentIndex = i
            texts.push(findChild(list.currentItem, "rowText").text)
        }
        compare(texts, ["Input 1", "Voltage: 480 V"])
        mouseClick(list.itemAtIndex(0))
        compare(Presentation.oneLine.detailsModel().toggledRows(), [0])
        flyout.hide()
        verify(!flyout.visible)
    }

    // Near the right edge the flyout opens to the left.
    function test_details_flip_near_the_edge() {
        var host = createTemporaryObject(symbolComponent, testCase)
        Presentation.oneLine.setAttachedUnitId("Unit 1")
        mouseClick(host.unit)
        verify(host.unit.detailsFlyout.visible)
        verify(host.unit.detailsFlyout.rightArrow)
        compare(host.unit.detailsFlyout.titleText, "Unit 2")
        host.unit.detailsFlyout.hide()
    }

    // In a unit view a click selects the symbol.
    function test_click_in_unit_view() {
        var host = createTemporaryObject(symbolComponent, testCase)
        Presentation.oneLine.selectedUnitId = "Unit 1"
        verify(!host.module.selected)
        mouseClick(host.module)
        compare(Presentation.oneLine.selectedItemId, "PDU 1")
        verify(host.module.selected)
        compare(host.module.detailsFlyout, null)
        compare(host.module.labelHMargin, 36)
        compare(String(findChild(host.module, "image").source),
                Skin.imagePath(Skin.drawer.oneLineItem.module.normalSelected))
    }

    // The attached unit is selected as the unit; others show their details.
    function test_unit_click() {
        var host = createTemporaryObject(symbolComponent, testCase)
        Presentation.oneLine.setAttachedUnitId("Unit 2")
        mouseClick(host.unit)
        compare(Presentation.oneLine.selectedUnitId, "Unit 2")
        compare(host.unit.detailsFlyout, null)
    }

    function test_symbol_states_data() {
        return [
            { tag: "normal", state: IOneLinePresenter.Normal, image: "normal", text: "interiorTextNormalColor" },
            { tag: "warning", state: IOneLinePresenter.Warning, image: "warning", text: "interiorTextWarningColor" },
            { tag: "critical", state: IOneLinePresenter.Critical, image: "critical",
              text: "interiorTextCriticalColor" },
            { tag: "unknown", state: IOneLinePresenter.UnknownState, image: "unknownState",
              text: "interiorTextUnknownColor" }
        ]
    }
    function test_symbol_states(data) {
        var host = createTemporaryObject(symbolComponent, testCase)
        host.module.itemState = data.state
        compare(String(findChild(host.module, "image").source),
                Skin.imagePath(Skin.drawer.oneLineItem.module[data.image]))
        compare(findChild(host.module, "interiorText").color, Skin.drawer.oneLineItem[data.text])
    }

    Component {
        id: breakerComponent
        Breaker {}
    }
    function test_switching_symbols() {
        var breaker = createTemporaryObject(breakerComponent, testCase)
        verify(!breaker.isOpen)
        verify(!breaker.itemSelectable)
        compare(breaker.skin, Skin.drawer.oneLineItem.breakerClose)
        breaker.isOpen = true
        compare(breaker.skin, Skin.drawer.oneLineItem.breakerOpen)
        // At least 40 x 40 to touch.
        compare(findChild(breaker, "touchArea").width, 40)
    }

    Component {
        id: boxComponent
        Box { oneLineId: "XFMR 1"; width: 130; height: 30 }
    }
    function test_box() {
        var box = createTemporaryObject(boxComponent, testCase)
        var selections = spy(box, "itemSelected")
        var skin = Skin.drawer.oneLineItem.box
        compare(box.itemTextObj.text, "XFMR 1")
        compare(box.border.color, skin.normalColor)
        compare(box.color, Qt.rgba(0, 0, 0, 0))
        box.itemState = IOneLinePresenter.Critical
        compare(box.border.color, skin.criticalColor)
        box.selected = true
        compare(box.color, skin.criticalColor)
        verify(Qt.colorEqual(box.itemTextObj.color, Skin.drawer.oneLineItem.interiorTextCriticalSelectedColor))
        compare(box.itemTextObj.style, skin.textStyle)
        compare(box.touchHeight, 40)
        mouseClick(box)
        compare(selections.count, 1)
        box.selectEnabled = false
        mouseClick(box)
        compare(selections.count, 1)
    }

    Component {
        id: elbowComponent
        Elbow { centerX: 50; centerY: 60 }
    }
    function test_elbow_data() {
        var skin = Skin.body.powerLine
        return [
            { tag: "normal", state: IOneLinePresenter.NormalPowerFlow, color: skin.lineColorNormal },
            { tag: "low", state: IOneLinePresenter.LowPowerFlow, color: skin.lineColorLow },
            { tag: "high", state: IOneLinePresenter.HighPowerFlow, color: skin.lineColorHigh },
            { tag: "unknown", state: IOneLinePresenter.UnknownPowerFlow, color: skin.lineColorUnknown }
        ]
    }
    function test_elbow(data) {
        var elbow = createTemporaryObject(elbowComponent, testCase, { flowState: data.state })
        compare(findChild(elbow, "joint").color, data.color)
        compare(elbow.toPoint(), Qt.point(50, 60))
        compare(elbow.x + elbow.width / 2, 50)
        compare(elbow.z, 1000)
    }

    Component {
        id: setPointComponent
        SetPointValue { pointId: "VoltageSetPoint" }
    }
    // Without a set-point model the object keeps the value itself.
    function test_set_point_without_model() {
        var setPoint = createTemporaryObject(setPointComponent, testCase)
        compare(setPoint.point, null)
        setPoint.setValue(42)
        compare(setPoint.value, 42)
        compare(setPoint.getUnitOfMeasure(), "")
        compare(setPoint.providerName, "SimProvider")
    }
}
