import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The wizard's frame: one state per page, the next state chosen by the
// presenter's skips. A next state of "" means the page ends the wizard
// itself (it calls done()).
Wizard {
    id: frame

    property var presenter: Presentation.gettingStartedWizard
    // The sub-page each paged page was on, restored when it is shown again.
    property int unitSettingsPage: 0
    property int localeSettingsPage: 0
    // The question a save asks, while it is open.
    readonly property alias messageBox: boxes.box

    // Leaves the wizard for the welcome page, dropping what no page saved.
    signal backToWelcome()

    readonly property bool skipDisplay: presenter ? presenter.skipDisplayPages : true
    readonly property bool skipLocale: presenter ? presenter.skipLocalePages : true
    readonly property bool skipNetwork: presenter ? presenter.skipNetworkPages : true

    // Train entries: [text, train index] of the page groups not skipped.
    function trainEntries() {
        var entries = []
        if (!skipDisplay)
            entries.push([qsTr("Unit Information"), 0])
        if (!skipLocale)
            entries.push([qsTr("Unit Display"), 1])
        if (!skipNetwork)
            entries.push([qsTr("Network Settings"), 2])
        return entries
    }
    function trainTexts() {
        return trainEntries().map(function(entry) { return entry[0] })
    }
    // Position in the train of a page's group.
    function trainPosition(group) {
        var entries = trainEntries()
        for (var i = 0; i < entries.length; ++i)
            if (entries[i][1] === group)
                return i
        return 0
    }
    function stateAfterUnitInformation() {
        if (skipDisplay && skipLocale && skipNetwork)
            return ""
        if (skipLocale && skipDisplay)
            return "SerialSettings"
        if (skipLocale)
            return "DisplayInformation"
        return "Locale"
    }
    function stateAfterLocale() {
        if (skipDisplay && skipNetwork)
            return ""
        if (skipDisplay)
            return "SerialSettings"
        return "DisplayInformation"
    }
    function stateAfterDisplay() {
        return skipNetwork ? "" : "SerialSettings"
    }
    // The unit pages' save, then `after`. A save that would discard the
    // unit's configuration asks first; Cancel saves nothing and stays.
    function saveUnitSettings(after) {
        var question = presenter && typeof presenter.saveQuestion === "function" ? presenter.saveQuestion() : ""
        if (question === "") {
            saved(presenter.saveUnitSettings(), after)
            return
        }
        boxes.open({
            title: frame.title,
            text: question,
            buttonModel: [{ name: qsTr("Cancel") + Presentation.translationToken },
                          { name: qsTr("Continue") + Presentation.translationToken, ActivePath: true,
                            callback: function() { frame.saved(presenter.saveUnitSettings(), after) } }]
        })
    }
    // The network page's save, then `after`.
    function saveNetworkSettings(after) {
        saved(presenter.saveNetworkSettings(), after)
    }
    // A save the presenter refused wrote nothing: the wizard says why and
    // stays where it is.
    function saved(result, after) {
        if (result !== false) {
            after()
            return
        }
        var why = typeof presenter.saveRefusal === "function" ? presenter.saveRefusal() : ""
        boxes.open({
            title: frame.title,
            text: why !== "" ? why : qsTr("Nothing was saved.") + Presentation.translationToken,
            buttonModel: [{ name: qsTr("OK") + Presentation.translationToken, ActivePath: true }]
        })
    }

    title: qsTr("Getting Started Wizard") + Presentation.translationToken
    trainModel: trainTexts()
    state: "UnitInformation"

    Connections {
        target: Presentation
        function onTranslationTokenChanged() { frame.trainModel = frame.trainTexts() }
    }
    MessageBoxOpener { id: boxes }

    states: [
        State {
            name: "UnitInformation"
            PropertyChanges {
                target: frame
                currentPage: Qt.resolvedUrl("UnitInformationGsw.qml")
                selectedTrainIndex: frame.trainPosition(0)
                nextState: frame.stateAfterUnitInformation()
            }
        },
        State {
            name: "Locale"
            PropertyChanges {
                target: frame
                currentPage: Qt.resolvedUrl("LocaleGsw.qml")
                selectedTrainIndex: frame.trainPosition(0)
                nextState: frame.stateAfterLocale()
            }
        },
        State {
            name: "DisplayInformation"
            PropertyChanges {
                target: frame
                currentPage: Qt.resolvedUrl("UnitDisplayGsw.qml")
                selectedTrainIndex: frame.trainPosition(1)
                nextState: frame.stateAfterDisplay()
            }
        },
        State {
            name: "SerialSettings"
            PropertyChanges {
                target: frame
                currentPage: Qt.resolvedUrl("SerialPortSettingsGsw.qml")
                selectedTrainIndex: frame.trainPosition(2)
                nextState: "NetworkSettings"
            }
        },
        State {
            name: "NetworkSettings"
            PropertyChanges {
                target: frame
                currentPage: Qt.resolvedUrl("NetworkSettingsGsw.qml")
                selectedTrainIndex: frame.trainPosition(2)
                nextState: ""
            }
        }
    ]
}
