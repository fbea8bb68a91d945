import QtQuick 2.0
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import App 1.0
import "BreakerMath.js" as BreakerMath

// Adds one breaker, or the same breaker to many free slots, to the
// selected board: size, position, pole arrangement, details.
Wizard {
    id: wizard

    readonly property var status: Presentation.statusPresenter
    property int selectedPole: 0
    property int breakerID: 0
    property int neutralLocation: ConfigureUnitPresenter.NeutralNone
    property var polePhase: []
    property bool autoFillSelected: false
    property var autoFillSelectedList: []
    property bool poleSelectionAvailable: false
    readonly property bool fourPole: Presentation.configureUnit.is4Pole()
    // The panel view before the wizard, which Cancel brings back: the
    // wizard's panel box moves the status screen's selection.
    property int startGroup: -1
    property var startItem: 0

    signal numberPolesSelected(int poles)
    signal breakerIDSelected(int breakerID)
    signal autoFillListSelected(var fillList)
    signal neutralLocationUpdated(int location)
    signal polePhaseUpdated(int pole, int phase)

    function board() {
        return status.selectedBoard
    }
    function isSfm() {
        return BreakerMath.isSfm(board())
    }
    function buildTrain() {
        poleSelectionAvailable = (fourPole || status.selectablePolePhasing()) && BreakerMath.isPbm(board())
        var train = [qsTr("SIZE") + Presentation.translationToken, qsTr("POSITION") + Presentation.translationToken]
        if (poleSelectionAvailable)
            train.push(qsTr("POLE SELECTION") + Presentation.translationToken)
        train.push(qsTr("DETAILS") + Presentation.translationToken)
        trainModel = train
    }
    // The phases of the rows the new breaker's poles stand on at slot, as
    // the one-line shows them free and the unit configuration defaults
    // them.
    function phasesFor(slot) {
        return status.defaultPolePhases(slot, selectedPole, neutralLocation)
    }
    // The panel and breaker come back while the wizard is still active:
    // the status panel's scene under it then only marks itself for a
    // drawing once the wizard has closed, which keeps that breaker.
    function leave() {
        if (startGroup >= 0 && status.selectedGroup !== startGroup)
            status.selectedGroup = startGroup
        status.selectedItem = startItem
        status.isBreakerWizardActive = false
        cancel()
    }

    title: qsTr("Breaker Wizard") + Presentation.translationToken
    isOverlay: true
    anchors.fill: parent
    anchors.margins: Skin.body.panelPadding
    state: "NumPoleSelection"

    // A new size clears what was chosen for the old one: the position, the
    // auto-fill slots and the pole phases are chosen again.
    onNumberPolesSelected: {
        if (poles !== selectedPole) {
            breakerID = 0
            polePhase = []
            autoFillSelectedList = []
            autoFillSelected = false
        }
        selectedPole = poles
        neutralLocation = BreakerMath.defaultNeutral(fourPole, poles)
    }
    onBreakerIDSelected: {
        wizard.breakerID = breakerID
        polePhase = breakerID > 0 ? phasesFor(breakerID) : []
    }
    onAutoFillListSelected: {
        if (!fillList || fillList.length === 0) {
            autoFillSelectedList = []
            autoFillSelected = false
            return
        }
        autoFillSelectedList = fillList
        autoFillSelected = true
        polePhase = phasesFor(fillList[0])
    }
    // The neutral moves the phase poles to other rows; chosen phases stay.
    onNeutralLocationUpdated: {
        neutralLocation = location
        var slot = autoFillSelected ? autoFillSelectedList[0] : breakerID
        if (slot > 0 && !status.selectablePolePhasing())
            polePhase = phasesFor(slot)
    }
    onPolePhaseUpdated: {
        var phases = polePhase.slice()
        phases[pole] = phase
        polePhase = phases
    }
    onDone: destroyTimer.restart()
    onCancel: destroyTimer.restart()
    Component.onCompleted: {
        startGroup = status.selectedGroup
        startItem = status.selectedItem
        buildTrain()
        if (isSfm()) {
            numberPolesSelected(1)
            next()
        }
    }
    Component.onDestruction: {
        if (status)
            status.isBreakerWizardActive = false
    }
    Timer {
        id: destroyTimer
        interval: 1
        onTriggered: {
            wizard.visible = false
            wizard.destroy()
        }
    }

    states: [
        State {
            name: "NumPoleSelection"
            PropertyChanges {
                target: wizard
                currentPage: "qrc:/App/AddBreakerWizard/NumPoleSelectionBw.qml"
                selectedTrainIndex: 0
                nextState: "AddBreaker"
            }
        },
        State {
            name: "AddBreaker"
            PropertyChanges {
                target: wizard
                currentPage: "qrc:/App/AddBreakerWizard/AddBreakerBw.qml"
                selectedTrainIndex: 1
                nextState: wizard.poleSelectionAvailable ? "PoleSelection" : "Details"
            }
        },
        State {
            name: "PoleSelection"
            PropertyChanges {
                target: wizard
                currentPage: "qrc:/App/AddBreakerWizard/PoleSelectionBw.qml"
                selectedTrainIndex: 2
                nextState: "Details"
            }
        },
        State {
            name: "Details"
            PropertyChanges {
                target: wizard
                currentPage: "qrc:/App/AddBreakerWizard/AddBreakerDetailsBw.qml"
                selectedTrainIndex: wizard.poleSelectionAvailable ? 3 : 2
                nextState: ""
            }
        }
    ]
}
