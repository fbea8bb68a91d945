import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// What a logged-in user may ask of the remote-service link. A row shows
// only while the presenter supports its action.
BasePanel {
    id: panel

    property var presenter: Presentation.orsanaServicesOperations
    readonly property var formats: Presentation.formatsSettings
    readonly property int intervalMinimum: 15
    readonly property int intervalMaximum: 43200
    readonly property alias modeButton: modeButton
    readonly property alias callButton: callButton
    readonly property alias resetButton: resetButton
    readonly property alias cleanButton: cleanButton
    readonly property alias datePicker: datePicker
    readonly property alias timePicker: timePicker
    readonly property alias intervalField: intervalField
    property bool _loading: false
    // A reported interval is shown as it is; only a typed one is checked.
    property bool _intervalTyped: false

    function supported(test) {
        return presenter !== null && presenter !== undefined && presenter[test]() === true
    }
    function acceptsInterval(text) {
        if (!/^[0-9]+$/.test(text))
            return false
        var value = parseInt(text, 10)
        return value >= intervalMinimum && value <= intervalMaximum
    }
    function reload() {
        if (!presenter)
            return
        _loading = true
        datePicker.currentDate = presenter.firstCallDate
        timePicker.currentDate = presenter.dateEndTime
        intervalField.text = String(presenter.scheduledCallInterval)
        _intervalTyped = false
        _loading = false
    }
    function sameTime(a, b) {
        var validA = a instanceof Date && !isNaN(a.getTime())
        var validB = b instanceof Date && !isNaN(b.getTime())
        return validA === validB && (!validA || a.getTime() === b.getTime())
    }

    title: qsTr("ACTIONS") + Presentation.translationToken

    onResetPanel: reload()

    Column {
        anchors.fill: parent
        anchors.margins: Skin.body.panel.padding

        ActionRow {
            label: qsTr("Service/Maintenance Mode") + Presentation.translationToken
            visible: panel.supported("setModeSupported")
            PanelButton {
                id: modeButton
                objectName: "modeButton"
                width: 100
                text: (panel.presenter && panel.presenter.serviceMaintenanceMode ? qsTr("Set") : qsTr("Reset"))
                      + Presentation.translationToken
                onClicked: panel.presenter.setServiceMaintenanceMode()
            }
        }
        ActionRow {
            label: qsTr("Initiate Manual Call") + Presentation.translationToken
            visible: panel.supported("manualCallSupported")
            PanelButton {
                id: callButton
                objectName: "callButton"
                width: 100
                text: qsTr("Start") + Presentation.translationToken
                enabled: panel.presenter ? !panel.presenter.isManualCallInitating : false
                onClicked: panel.presenter.initiateManualCall()
            }
        }
        ActionRow {
            label: qsTr("Reset Delayed Call") + Presentation.translationToken
            visible: panel.supported("resetDelaySupported")
            PanelButton {
                id: resetButton
                objectName: "resetButton"
                width: 100
                text: qsTr("Reset") + Presentation.translationToken
                enabled: panel.presenter ? !panel.presenter.isDelayedCallResetting : false
                onClicked: panel.presenter.resetDelayedCall()
            }
        }
        ActionRow {
            label: qsTr("Clean ORSANA Data Buffer") + Presentation.translationToken
            visible: panel.supported("cleanBuffersSupported")
            PanelButton {
                id: cleanButton
                objectName: "cleanButton"
                width: 100
                text: qsTr("Clean") + Presentation.translationToken
                onClicked: panel.presenter.cleanOrsanaDataBuffer()
            }
        }
        ActionRow {
            label: qsTr("Set First Call Date") + Presentation.translationToken
            visible: panel.supported("setFirstCallSupported")
            CalendarPicker {
                id: datePicker
                objectName: "datePicker"
                width: 100
                calendarIconVisible: false
                format: panel.formats ? panel.formats.dateFormatString : Qt.DefaultLocaleShortDate
                onCurrentDateChanged: {
                    if (!panel._loading && panel.presenter && !panel.sameTime(currentDate, panel.presenter.firstCallDate))
                        panel.presenter.firstCallDate = currentDate
                }
            }
        }
        ActionRow {
            label: qsTr("Call End Time") + Presentation.translationToken
            visible: panel.supported("setFirstCallSupported")
            CalendarPicker {
                id: timePicker
                objectName: "timePicker"
                width: 100
                timePicker: true
                format: panel.formats ? panel.formats.timeFormatString : Qt.DefaultLocaleShortDate
                onCurrentDateChanged: {
                    if (!panel._loading && panel.presenter && !panel.sameTime(currentDate, panel.presenter.dateEndTime))
                        panel.presenter.dateEndTime = currentDate
                }
            }
        }
        ActionRow {
            label: qsTr("Set Scheduled Call Interval") + Presentation.translationToken
            visible: panel.supported("setCallIntervalSupported")
            LineEdit {
                id: intervalField
                objectName: "intervalField"
                width: 100
                type: "int"
                horizontalAlignment: Text.AlignHCenter
                title: qsTr("Set Scheduled Call Interval") + Presentation.translationToken
                isValid: !panel._intervalTyped || panel.acceptsInterval(text)
                onTextChanged: {
                    if (panel._loading)
                        return
                    panel._intervalTyped = true
                    if (panel.presenter && panel.acceptsInterval(text))
                        panel.presenter.scheduledCallInterval = parseInt(text, 10)
                }
            }
        }
    }
}
