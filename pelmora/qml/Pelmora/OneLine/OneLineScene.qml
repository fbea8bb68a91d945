import QtQuick 2.4
import QelSkin 1.0
import Pelmora 1.0

// The painted scene of a one-line diagram: it draws every PowerLine below
// it in the skin's line look. Diagrams override updateOneLine(); a scene
// with grabScreenFile saves a picture of itself a second after it is
// completed or asked to.
OneLineSceneCpp {
    id: scene

    property bool viewOnly: false
    readonly property var skin: Skin.body.powerLine
    property var grabScreenFile

    signal updatePowerLines()

    function grabScreen() {
        if (!viewOnly && grabScreenFile)
            grabTimer.restart()
    }
    // A hidden scene (its screen covered by a wizard) has no picture to
    // save: the picture waits until it is shown again.
    property bool grabWaiting: false
    onVisibleChanged: {
        if (visible && grabWaiting)
            grabScreen()
    }
    function updateOneLine() {
    }
    function localFile(file) {
        var path = String(file)
        return path.indexOf("file://") === 0 ? decodeURIComponent(path.substring(7)) : path
    }

    width: 370
    height: 280
    lineWidth: skin.width
    lineRadius: skin.radius
    lineDashSize: skin.dashSize
    lineSpaceSize: skin.spaceSize
    unknownLineColor: skin.lineColorUnknown
    lowLineColor: skin.lineColorLow
    normalLineColor: skin.lineColorNormal
    highLineColor: skin.lineColorHigh
    lowFlowColor: skin.flowColorLow
    normalFlowColor: skin.flowColorNormal
    highFlowColor: skin.flowColorHigh
    animationRate: Presentation.oneLine ? Presentation.oneLine.powerLineAnimationRate : 0

    Component.onCompleted: {
        updatePowerLines()
        grabScreen()
    }

    Timer {
        id: grabTimer
        interval: 1000
        onTriggered: {
            scene.grabWaiting = !scene.visible
            if (scene.grabWaiting)
                return
            var file = scene.localFile(scene.grabScreenFile)
            var grabbed = scene
            scene.grabToImage(function(result) {
                // A scene taken away before its picture was drawn (its panel
                // changed meanwhile) has no picture to keep.
                if (!grabbed.visible)
                    return
                // Written as exports are: whatever stands at the name is
                // replaced, never followed or opened; a failure is told.
                grabbed.savePicture(result.image, file)
            })
        }
    }
}
