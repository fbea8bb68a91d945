import QtQuick 2.4
import Pelmora 1.0

// Asks before the inverter is started.
ConfirmationPanel {
    id: panel

    signal cancel()
    signal accept()

    readonly property string startupNotice: qsTr("<html>Notice: Inverter may take a moment to startup while completing self test and synchronizing to utility power if present.</html>")

    title: qsTr("inverter on") + Presentation.translationToken
    text: qsTr("Are you sure you want to turn Inverter On?") + Presentation.translationToken
    notice: startupNotice + Presentation.translationToken
    buttonModel: [
        { name: qsTr("Cancel") + Presentation.translationToken, objectName: "cancelButton", callback: panel.cancel },
        { name: qsTr("On") + Presentation.translationToken, objectName: "onButton", active: true,
          callback: panel.accept }
    ]
}
