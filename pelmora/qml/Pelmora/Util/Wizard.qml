import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0

// A wizard frame driven by states: its users define the states and set
// currentPage (the file of the page to show, which gets this frame as its
// panel) and nextState. next() moves to nextState and remembers the state
// it leaves; back() returns to the last remembered state.
Panel {
    id: wizard

    property var trainModel: []
    property int selectedTrainIndex: 0
    property url currentPage: ""
    property string nextState
    readonly property Item pageItem: pageLoader.item
    property real trainTopMargin: 10
    property var history: []

    signal back()
    signal next()
    signal done()
    signal cancel()

    system: true
    onNext: {
        if (nextState !== "" && nextState !== state) {
            var h = history.slice()
            h.push(state)
            history = h
            state = nextState
        }
    }
    onBack: {
        if (history.length === 0)
            return
        var h = history.slice()
        var last = h.pop()
        history = h
        if (last !== undefined && last !== state)
            state = last
    }

    Rectangle {
        anchors.fill: parent
        gradient: Skin.drawer.gettingStarted.gradient
    }
    TrainSequence {
        objectName: "train"
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.top: parent.top
        anchors.topMargin: wizard.trainTopMargin
        model: wizard.trainModel
        selectedIndex: wizard.selectedTrainIndex
    }
    Loader {
        id: pageLoader
        objectName: "page"
        anchors.fill: parent
        anchors.topMargin: wizard.trainTopMargin + Skin.drawer.gettingStarted.bulletSize + 30
        source: wizard.currentPage
        onLoaded: {
            if (item && "panel" in item)
                item.panel = wizard
        }
    }
}
