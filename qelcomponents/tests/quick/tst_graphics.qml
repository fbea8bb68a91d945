import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import QelSkin 1.0

TestCase {
    id: testCase
    name: "Graphics"
    width: 400
    height: 300
    when: windowShown
    visible: true

    Component { id: spinnerComponent; ProgressSpinner {} }
    Component { id: trainComponent; TrainSequence { model: ["One", "Two", "Three"] } }
    Component { id: separatorHostComponent; Item { width: 80; height: 30; property alias line: line; Separator { id: line } } }
    property Component arrowComponent: Qt.createComponent("qrc:/qml/QelComponents/SetpointArrow.qml")

    function test_spinner_turns_while_visible() {
        var spinner = createTemporaryObject(spinnerComponent, testCase)
        compare(spinner.width, 2 * Skin.body.progressSpinner.radius)
        tryVerify(function() { return spinner.rotation > 0 })
        spinner.visible = false
        var stopped = spinner.rotation
        wait(100)
        compare(spinner.rotation, stopped)
    }

    function test_train_fills_selected_bullet_data() {
        return [ { tag: "first", selected: 0 }, { tag: "last", selected: 2 } ]
    }
    function test_train_fills_selected_bullet(data) {
        var train = createTemporaryObject(trainComponent, testCase, { selectedIndex: data.selected })
        var skin = Skin.drawer.gettingStarted
        for (var i = 0; i < 3; ++i) {
            var bullet = findChild(train, "bullet" + i)
            verify(Qt.colorEqual(bullet.color, i === data.selected ? skin.selectedBulletColor : skin.bulletColor))
        }
    }

    function test_separator_orientation() {
        var host = createTemporaryObject(separatorHostComponent, testCase)
        compare(host.line.width, 1)
        compare(host.line.height, 30)
        host.line.isVertical = false
        host.line.thickness = 2
        compare(host.line.width, 80)
        compare(host.line.height, 2)
    }

    function test_setpoint_arrow_cross_fades() {
        var arrow = createTemporaryObject(arrowComponent, testCase, { text: "SETPOINT" })
        verify(arrow)
        var normal = arrow.children[0]
        var selected = arrow.children[1]
        compare(normal.opacity, 1)
        compare(selected.opacity, 0)
        arrow.isSelected = true
        tryCompare(selected, "opacity", 1)
        tryCompare(normal, "opacity", 0)
    }
}
