import QtQuick 2.4
import Pelmora 1.0

// In a multi-module system: command the whole system, or (where the unit
// allows) this inverter alone.
ConfirmationPanel {
    id: panel

    property bool commandOn: true
    property bool offerSingle: false

    signal cancel()
    signal system()
    signal single()

    title: (commandOn ? qsTr("inverter on") : qsTr("inverter off")) + Presentation.translationToken
    text: (offerSingle
           ? qsTr("This system is operating in a multi-module system.\n\nDo you wish to control this inverter or the entire system?")
           : qsTr("This system is operating in a multi-module system.\n\nDo you wish to control the entire system?"))
          + Presentation.translationToken
    notice: commandOn ? qsTr("<html>Notice: Inverter may take a moment to startup while completing self test and synchronizing to utility power if present.</html>")
                        + Presentation.translationToken : ""
    buttonModel: {
        var buttons = [
            { name: qsTr("Cancel") + Presentation.translationToken, objectName: "cancelButton", callback: panel.cancel },
            { name: qsTr("System") + Presentation.translationToken, objectName: "systemButton", active: true,
              callback: panel.system }
        ]
        if (offerSingle)
            buttons.push({ name: qsTr("Single") + Presentation.translationToken, objectName: "singleButton",
                           active: true, callback: panel.single })
        return buttons
    }
}
