import QtQuick 2.4
import QelComponents 1.0
import Pelmora 1.0

// Asks for a PIN on a numeric pad. A wrong PIN only shows "INVALID" until
// the next digit; there is no limit on attempts.
BasePanel {
    id: panel

    property alias invalidPin: pad.invalidPin
    readonly property alias pad: pad

    signal cancelled()
    signal pinAccepted()

    function enter() {
        var shell = Presentation.shell
        if (shell.login(pad.value)) {
            Presentation.auditLog.login(shell.userRole)
            pinAccepted()
            pad.value = ""
        } else {
            pad.value = ""
            pad.invalidPin = true
        }
    }

    title: qsTr("PIN REQUIRED") + Presentation.translationToken
    onResetPanel: pad.value = ""

    NumericPad {
        id: pad
        objectName: "pad"
        anchors.centerIn: parent
        pinMode: true
        // Cancel, then the active Enter at the right: where every keyboard
        // has its Cancel and OK.
        leftButtonText: qsTr("Cancel") + Presentation.translationToken
        rightButtonText: qsTr("Enter") + Presentation.translationToken
        onValueChanged: invalidPin = false
        onLeftButtonClicked: panel.cancelled()
        onRightButtonClicked: panel.enter()
    }
}
