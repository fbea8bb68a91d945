import QtQuick 2.4
import Pelmora 1.0

// One power line of a diagram: points in the scene's coordinates, drawn by
// the scene. The scene's updatePowerLines asks it to recompute its points.
PowerLineCpp {
    id: line

    property var oneLineId
    property var scene: parent
    property var points: []

    signal oneLineIdChangedWithId(var onelineId)

    // Where a line meets a symbol on the given side (IOneLinePresenter.Side),
    // in the coordinates of the symbol's parent. Lines enter breakers and
    // switches a little inside their drawing.
    function getAttachment(item, side) {
        var w = scene && scene.lineWidth !== undefined ? scene.lineWidth : 0
        var text = String(item)
        var vertical = 0
        var horizontal = 0
        if (text.indexOf("Breaker") >= 0 || text.indexOf("Switch") >= 0) {
            vertical = 5
            if (item.orientation === Qt.Vertical)
                horizontal = 1
        }
        switch (side) {
        case IOneLinePresenter.Left:
            return item.width === 0 ? Qt.point(item.x + w / 2, item.y + item.height / 2)
                                    : Qt.point(item.x, item.y + item.height / 2)
        case IOneLinePresenter.Right:
            return item.width === 0 ? Qt.point(item.x - w / 2, item.y + item.height / 2)
                                    : Qt.point(item.x + item.width, item.y + item.height / 2)
        case IOneLinePresenter.Top:
            return item.height === 0 ? Qt.point(item.x + item.width / 2, item.y + w / 2)
                                     : Qt.point(item.x + item.width / 2 + horizontal, item.y + vertical)
        case IOneLinePresenter.Bottom:
            return item.height === 0 ? Qt.point(item.x + item.width / 2, item.y - w / 2)
                                     : Qt.point(item.x + item.width / 2 + horizontal, item.y + item.height - vertical)
        }
        return Qt.point(item.x, item.y)
    }

    onOneLineIdChanged: oneLineIdChangedWithId(oneLineId)

    Connections {
        target: line.scene
        ignoreUnknownSignals: true
        function onUpdatePowerLines() { line.updatePoints() }
    }
}
