import QtQuick 2.4
import Pelmora 1.0

// Asks before the inverter is stopped: the load may lose its power.
ConfirmationPanel {
    id: panel

    signal cancel()
    signal accept()

    title: qsTr("inverter off") + Presentation.translationToken
    text: qsTr("Are you sure you want to turn Inverter Off?") + Presentation.translationToken
    notice: qsTr("<html>Notice: Risk of Power loss to connected load. If bypass source is not available, out of range, or is not synchronized, then Inverter Off may result in power loss  to connected load.</html>")
            + Presentation.translationToken
    buttonModel: [
        { name: qsTr("Cancel") + Presentation.translationToken, objectName: "cancelButton", callback: panel.cancel },
        { name: qsTr("Off") + Presentation.translationToken, objectName: "offButton", active: true,
          callback: panel.accept }
    ]
}
