import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import "../Panels"

// The unit's commands on the left, the unit's one-line diagram (view only)
// on the right. Every question and the start-up wait is shown over the
// whole screen; a refusal or a bypass warning is a message box.
PanelScreen {
    id: screen

    property var presenter: Presentation.unitOperations
    property var oneLine: Presentation.oneLine
    // Whether the last inverter command went to the whole system.
    property bool lastCommandSystem: false
    // The question being asked in the system/single dialog.
    property bool parallelOnCommand: true
    property var setupEntry: null
    property bool waiting: false
    readonly property alias messageBox: boxes.box
    readonly property url oneLinePanelSource: Qt.resolvedUrl("../Panels/OneLinePanel.qml")

    function flag(name) {
        return presenter ? presenter[name] === true : false
    }
    function showDialog(component) {
        waiting = false
        fullScreenOverlayPanel = undefined
        fullScreenOverlayPanel = component
    }
    function closeDialog() {
        waiting = false
        fullScreenOverlayPanel = undefined
    }
    function showStartupWait() {
        showDialog(startupWaitComponent)
        waiting = true
    }

    function inverterOn() {
        if (flag("inverterInhibited")) {
            var reason = presenter.inverterInhibitedText !== undefined ? String(presenter.inverterInhibitedText) : ""
            boxes.open({
                title: qsTr("INVERTER ON") + Presentation.translationToken,
                text: qsTr("The inverter is inhibited from starting.\n") + Presentation.translationToken + reason,
                buttonModel: [{ name: qsTr("OK") + Presentation.translationToken, ActivePath: true }]
            })
        } else if (flag("parallelOperation")) {
            parallelOnCommand = true
            showDialog(parallelComponent)
        } else {
            showDialog(inverterOnComponent)
        }
    }
    function confirmInverterOn() {
        if (flag("inverterOn")) {
            closeDialog()
            return
        }
        lastCommandSystem = false
        presenter.inverterOn = true
        showStartupWait()
    }
    function inverterOff() {
        if (flag("bypassInhibited")) {
            var override = presenter && typeof presenter.allowBypassOverride === "function"
                           && presenter.allowBypassOverride()
            var text = qsTr("The inverter is inhibited from stopping.\nCurrent system load will cause a bypass overload.")
            var buttons = [{ name: qsTr("Cancel") + Presentation.translationToken, ActivePath: true }]
            if (override) {
                text += qsTr("\n\nDo you wish to override the inhibit and stop the inverter?")
                buttons.unshift({ name: qsTr("Yes") + Presentation.translationToken,
                                  callback: function() { screen.askInverterOff() } })
            }
            boxes.open({ title: qsTr("INVERTER OFF") + Presentation.translationToken,
                         text: text + Presentation.translationToken, buttonModel: buttons })
        } else {
            askInverterOff()
        }
    }
    function askInverterOff() {
        if (flag("parallelOperation")) {
            parallelOnCommand = false
            showDialog(parallelComponent)
        } else {
            showDialog(inverterOffComponent)
        }
    }
    function confirmInverterOff() {
        lastCommandSystem = false
        presenter.inverterOn = false
        closeDialog()
    }
    function command(system) {
        lastCommandSystem = system
        var on = parallelOnCommand
        if (system)
            presenter.inverterOnSystem = on
        else
            presenter.inverterOn = on
        if (on)
            showStartupWait()
        else
            closeDialog()
    }
    function cancelStartup() {
        if (lastCommandSystem)
            presenter.inverterOnSystem = false
        else
            presenter.inverterOn = false
        closeDialog()
    }
    function setup(entry) {
        setupEntry = entry
        showDialog(setupComponent)
    }
    // The one-line panel, or a stand-in where the module has none.
    function oneLineComponent() {
        var component = Qt.createComponent(oneLinePanelSource)
        if (component.status === Component.Ready)
            return component
        if (component.errorString().indexOf("No such file or directory") < 0)
            console.warn(component.errorString())
        return oneLinePlaceholder
    }

    panelCount: 2
    primaryPanel: Component {
        UnitOperationsPanel2 {
            presenter: screen.presenter
            onInverterOnClicked: screen.inverterOn()
            onInverterOffClicked: screen.inverterOff()
            onResetFaultClicked: screen.showDialog(resetFaultComponent)
            onSetupClicked: screen.setup(entry)
        }
    }
    secondPanel: Component {
        Item {
            id: holder
            property Item panel: null
            Component.onCompleted: {
                var component = screen.oneLineComponent()
                panel = component.createObject(holder, component === oneLinePlaceholder ? {} : { viewOnly: true })
                if (panel)
                    panel.anchors.fill = holder
            }
        }
    }
    onResetScreen: {
        closeDialog()
        boxes.close()
        if (oneLine) {
            var unit = oneLine.selectedUnitId
            if (unit === undefined || unit === null || unit === "")
                oneLine.selectedUnitId = oneLine.lastSelectedUnitId
        }
    }

    Connections {
        target: screen.presenter ? screen.presenter : null
        ignoreUnknownSignals: true
        function onInverterOnChanged() {
            if (screen.waiting)
                screen.closeDialog()
        }
    }

    MessageBoxOpener { id: boxes }

    Component {
        id: oneLinePlaceholder
        BasePanel {
            title: qsTr("ONE LINE") + Presentation.translationToken
            TextCustom {
                objectName: "placeholderText"
                anchors.centerIn: parent
                text: qsTr("%1 is not available.").arg(qsTr("One Line")) + Presentation.translationToken
                color: Skin.body.text.fontColor
                font.pixelSize: Skin.body.text.fontSize
                font.family: Skin.body.text.fontName
            }
        }
    }
    Component {
        id: inverterOnComponent
        InverterOnPanel {
            onCancel: screen.closeDialog()
            onAccept: screen.confirmInverterOn()
        }
    }
    Component {
        id: inverterOffComponent
        InverterOffPanel {
            onCancel: screen.closeDialog()
            onAccept: screen.confirmInverterOff()
        }
    }
    Component {
        id: parallelComponent
        InverterParallel {
            commandOn: screen.parallelOnCommand
            offerSingle: screen.flag("supportSingleInverterCommand")
            onCancel: screen.closeDialog()
            onSystem: screen.command(true)
            onSingle: screen.command(false)
        }
    }
    Component {
        id: startupWaitComponent
        ProgressMessagePanel {
            readonly property bool cancellable: screen.flag(screen.lastCommandSystem ? "inverterOnSystemCancel"
                                                                                     : "inverterOnCancel")
            title: qsTr("INVERTER ON") + Presentation.translationToken
            messageText: qsTr("Waiting for the inverter to startup, complete self test, and synchronize... ")
                         + Presentation.translationToken
            buttonModel: cancellable
                         ? [{ name: qsTr("Cancel") + Presentation.translationToken,
                              callback: function() { screen.cancelStartup() } }]
                         : [{ name: qsTr("OK") + Presentation.translationToken,
                              callback: function() { screen.closeDialog() } }]
        }
    }
    Component {
        id: resetFaultComponent
        ResetFaultPanel {
            presenter: screen.presenter
            onClosed: screen.closeDialog()
        }
    }
    Component {
        id: setupComponent
        CommonSetupPanel {
            options: screen.setupEntry ? [screen.setupEntry] : []
            onClosed: screen.closeDialog()
        }
    }
}
