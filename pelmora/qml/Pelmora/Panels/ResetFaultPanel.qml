import QtQuick 2.4
import Pelmora 1.0

// Asks before the unit's faults are reset, and says whom to call.
ConfirmationPanel {
    id: panel

    property var presenter: Presentation.unitOperations
    readonly property var settings: Presentation.settings

    // The alarm and status screens close it on either answer; the
    // operations screen on closed(), which follows both.
    signal accepted()
    signal rejected()
    signal closed()

    function settingText(id) {
        var value = settings ? settings.settingValue(id) : undefined
        return value === undefined || value === null ? "" : String(value)
    }

    title: qsTr("reset fault") + Presentation.translationToken
    text: qsTr("Are you sure you want to Reset Faults?") + Presentation.translationToken
    notice: (presenter ? presenter.resetFaultBodyText : "") + settingText(ISettings.ServiceLocalName) + "\n"
            + settingText(ISettings.ServiceLocalContactInformation)
    noticeFormat: Text.PlainText
    buttonModel: [
        { name: qsTr("Cancel") + Presentation.translationToken, objectName: "cancelButton",
          callback: function() {
              panel.rejected()
              panel.closed()
          } },
        { name: qsTr("Reset") + Presentation.translationToken, objectName: "resetButton", active: true,
          callback: function() {
              if (panel.presenter)
                  panel.presenter.reset()
              panel.accepted()
              panel.closed()
          } }
    ]
}
