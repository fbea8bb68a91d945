import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The firmware update wizard: board, CPU and file choices, a summary and
// the update's progress, over the update wizard presenter. Its pages share
// the choices stored here through their panel reference. Showing or hiding
// it starts it afresh; the presenter's session (its selection list and the
// boards it keeps for the pages) runs from showing it to cancel or done.
Wizard {
    id: wizard

    property var presenter: Presentation.updateWizard
    property bool summaryProgressOnly: false
    property bool selectAll: false
    property int coreSelectIndex: 0
    property int typeSelectIndex: 0
    property var fileSelectIndexOne: 0
    property var fileSelectIndexTwo: 0
    property var fileSelectIndexThree: 0
    property var fileSelectIndexFour: 0
    property string releasePackage: ""
    // The user role that showed the wizard; -1 while it is hidden.
    property int openedRole: -1
    // Shown by the pages that list the boards when there are none.
    readonly property string noBoardsText: qsTr("No communicating boards found.\nCheck that the monitoring boards "
                                                + "are powered and connected to the unit's bus, then open the "
                                                + "wizard again.") + Presentation.translationToken

    signal selectAllSelected(bool checked)
    signal coreSelectValue(var index)
    signal typeSelectValue(var index)
    signal fileSelectValueOne(var index)
    signal fileSelectValueTwo(var index)
    signal fileSelectValueThree(var index)
    signal fileSelectValueFour(var index)
    signal releasePackageValue(var name)

    // Whether the wizard was opened without a package; read when it is
    // shown, as starting the update sets the presenter's release version.
    property bool packageGiven: false
    function packageMissing() {
        return !packageGiven
    }
    function stepList() {
        var steps = []
        if (!summaryProgressOnly) {
            steps.push(qsTr("Board Select") + Presentation.translationToken)
            steps.push(qsTr("CPU Select") + Presentation.translationToken)
            if (packageMissing())
                steps.push(qsTr("File Select") + Presentation.translationToken)
        }
        steps.push(qsTr("Summary") + Presentation.translationToken)
        steps.push(qsTr("Progress") + Presentation.translationToken)
        return steps
    }
    function reset() {
        packageGiven = presenter ? presenter.getReleasePackageVersion() !== "" : false
        fileSelectIndexOne = 0
        fileSelectIndexTwo = 0
        fileSelectIndexThree = 0
        fileSelectIndexFour = 0
        releasePackage = ""
        history = []
        state = "Init"
        selectAll = false
        if (presenter && visible) {
            presenter.initSelectedList(summaryProgressOnly)
            coreSelectIndex = presenter.initCoreSelectIndex()
            typeSelectIndex = presenter.initTypeSelectIndex()
        }
        trainModel = stepList()
        next()
    }
    function startUpdate() {
        if (presenter)
            presenter.startUpgrade(!summaryProgressOnly, coreSelectIndex, typeSelectIndex, fileSelectIndexOne,
                                   fileSelectIndexTwo, fileSelectIndexThree, fileSelectIndexFour, releasePackage)
    }
    function finish() {
        if (presenter) {
            presenter.clearSelected()
            presenter.updateFinished()
        }
        visible = false
        reset()
    }
    // Train position of the summary and progress pages.
    function laterStep(offset) {
        if (summaryProgressOnly)
            return offset
        return (packageMissing() ? 3 : 2) + offset
    }

    objectName: "updateWizard"
    title: qsTr("Update Wizard") + Presentation.translationToken
    // The wizard covers the frame's header entirely, its own header too:
    // the frame's menu and tab icons must not show through its title.
    header.color: Skin.body.panel.header.color

    onSelectAllSelected: selectAll = checked
    onCoreSelectValue: coreSelectIndex = index
    onTypeSelectValue: {
        typeSelectIndex = index
        if (presenter)
            presenter.setFileType(index)
    }
    onFileSelectValueOne: fileSelectIndexOne = index
    onFileSelectValueTwo: fileSelectIndexTwo = index
    onFileSelectValueThree: fileSelectIndexThree = index
    onFileSelectValueFour: fileSelectIndexFour = index
    onReleasePackageValue: releasePackage = name
    onVisibleChanged: {
        openedRole = visible ? Presentation.shell.userRole : -1
        reset()
    }
    onCancel: finish()
    onDone: finish()
    Component.onCompleted: reset()

    // Whether an update started here still runs: it cannot be stopped.
    function updateRunning() {
        return state === "Progress" && pageItem !== null && pageItem.running === true
    }

    // A role below the one that showed the wizard (the auto-logout timer's
    // drop while nobody watches) ends it: the next user must not find the
    // choices made and one button away from the update, nor an ended
    // update's page without a way out. A running update cannot be stopped;
    // its role stays until it ends.
    Connections {
        target: Presentation.shell
        function onUserRoleChanged() {
            if (wizard.visible && !wizard.updateRunning() && !Presentation.shell.allows(wizard.openedRole))
                wizard.cancel()
        }
    }

    states: [
        State {
            name: "Init"
            PropertyChanges { target: wizard; currentPage: ""; selectedTrainIndex: -1
                              nextState: wizard.summaryProgressOnly ? "Summary" : "BoardSelect" }
        },
        State {
            name: "BoardSelect"
            PropertyChanges { target: wizard; currentPage: "qrc:/Pelmora/UpdateWizard/BoardSelectUw.qml"
                              nextState: "CPUSelect"; selectedTrainIndex: wizard.summaryProgressOnly ? -1 : 0 }
        },
        State {
            name: "CPUSelect"
            PropertyChanges { target: wizard; currentPage: "qrc:/Pelmora/UpdateWizard/CoreSelectUw.qml"
                              nextState: wizard.packageMissing() ? "FileSelect" : "Summary"
                              selectedTrainIndex: wizard.summaryProgressOnly ? -1 : 1 }
        },
        State {
            name: "FileSelect"
            PropertyChanges { target: wizard; currentPage: "qrc:/Pelmora/UpdateWizard/FileSelectUw.qml"
                              nextState: "Summary"; selectedTrainIndex: wizard.summaryProgressOnly ? -1 : 2 }
        },
        State {
            name: "Summary"
            PropertyChanges { target: wizard; currentPage: "qrc:/Pelmora/UpdateWizard/SummaryUw.qml"
                              nextState: "Progress"; selectedTrainIndex: wizard.laterStep(0) }
        },
        State {
            name: "Progress"
            PropertyChanges { target: wizard; currentPage: "qrc:/Pelmora/UpdateWizard/ProgressUw.qml"
                              nextState: ""; selectedTrainIndex: wizard.laterStep(1) }
        }
    ]
}
