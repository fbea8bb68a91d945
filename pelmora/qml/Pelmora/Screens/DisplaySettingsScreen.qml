import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The display settings the user's role may change and, from the
// administrator role up, the touch-screen calibration. After a successful
// calibration the user confirms within 10 seconds that the screen answers;
// otherwise the calibration runs again.
PanelScreen {
    id: screen

    property var settings: Presentation.settings
    property var shell: Presentation.shell
    readonly property int role: shell ? shell.userRole : IShellPresenter.ObserverRole
    // The rows the user's role may change, as the settings store declares
    // them; the display properties' role orders them as its own screen does.
    readonly property var settingsList: {
        if (!shell || !settings)
            return []
        var order = role >= shell.roleFor(IShellPresenter.ChangeDisplayProperties)
                ? [ISettings.Language, ISettings.SkinName, ISettings.BacklightOff, ISettings.AlarmWindowTimeout,
                   ISettings.AutoLogoutTimer, ISettings.ScreenBrightness, ISettings.StatusIndicatorBrightness,
                   ISettings.AudibleAlarm]
                : [ISettings.Language, ISettings.SkinName, ISettings.ScreenBrightness, ISettings.BacklightOff,
                   ISettings.AlarmWindowTimeout, ISettings.AudibleAlarm]
        return order.filter(function(setting) {
            var operation = settings.writeOperation(setting)
            return operation < 0 || role >= shell.roleFor(operation)
        })
    }
    readonly property bool canCalibrate: !!shell && role >= shell.roleFor(IShellPresenter.CalibrateTouchScreen)
    property bool calibrating: false
    readonly property Item browser: primaryPanelItem ? primaryPanelItem.browser : null
    readonly property alias messageBox: boxes.box

    function askCalibration() {
        boxes.open({
            title: qsTr("CALIBRATE TOUCH SCREEN") + Presentation.translationToken,
            text: qsTr("Are you sure you want to calibrate the touch screen?") + Presentation.translationToken,
            extraText: qsTr("WARNING:\nDo not perform calibration if touch screen is operating correctly. Touch screen may become unusable if calibration steps are not followed exactly.")
                       + Presentation.translationToken,
            buttonModel: [
                { name: qsTr("Cancel") + Presentation.translationToken },
                { name: qsTr("Calibrate") + Presentation.translationToken, ActivePath: true,
                  callback: function() { screen.calibrate() } }
            ]
        })
    }
    function calibrate() {
        calibrating = true
        shell.startCalibrateApp()
    }
    function calibrationFailed(error) {
        var text = error !== undefined && error !== null && String(error) !== "" ? "'" + error + "'" : ""
        shell.showMessagePanel(qsTr("Calibration Error") + Presentation.translationToken,
                               qsTr("Error %1 occured during calibration process. Please, contact Support.").arg(text)
                               + Presentation.translationToken,
                               [{ name: qsTr("OK") + Presentation.translationToken }], true)
        calibrating = false
    }
    function calibrationSucceeded() {
        calibrating = false
        boxes.open({
            title: qsTr("CALIBRATE TOUCH SCREEN") + Presentation.translationToken,
            text: qsTr("Mouse calibration was completed. Press OK to continue.\nCalibration will run again if not pressed within 10 seconds.")
                  + Presentation.translationToken,
            buttonModel: [{ name: qsTr("OK") + Presentation.translationToken, ActivePath: true,
                            callback: function() { screen.confirmCalibration() } }]
        })
        confirmTimer.restart()
    }
    function confirmCalibration() {
        confirmTimer.stop()
        shell.confirmCalibration()
    }
    function save() {
        waitMessage.open(qsTr("Please Wait") + Presentation.translationToken,
                         qsTr("Waiting for the settings updates to complete...") + Presentation.translationToken)
        commitTimer.restart()
    }
    function cancel() {
        if (browser)
            browser.revert()
        calibrating = false
    }

    panelCount: 1
    primaryPanel: Component {
        Panel {
            id: panel
            readonly property alias browser: settingsBrowser
            title: qsTr("Display Properties") + Presentation.translationToken
            system: true

            SettingsBrowser {
                id: settingsBrowser
                objectName: "settingsBrowser"
                x: Skin.body.panel.padding
                y: Skin.body.panel.padding
                width: panel.width - 2 * Skin.body.panel.padding
                height: (calibrateRow.visible ? calibrateRow.y : buttons.y) - y - Skin.body.panel.padding
                settings: screen.settings
                settingsList: screen.settingsList
            }
            Item {
                id: calibrateRow
                objectName: "calibrateRow"
                visible: screen.canCalibrate
                x: Skin.body.panel.padding
                width: settingsBrowser.width
                height: calibrateButton.height
                anchors.bottom: buttons.top
                anchors.bottomMargin: Skin.body.panel.padding
                TextCustom {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Calibrate Touch Screen") + Presentation.translationToken
                    color: Skin.body.text.fontColor
                    font.pixelSize: Skin.body.text.fontSize
                    font.family: Skin.body.text.fontName
                }
                PanelButton {
                    id: calibrateButton
                    objectName: "calibrateButton"
                    x: settingsBrowser.propertyColumnWidth
                    enabled: !screen.calibrating
                    text: qsTr("Calibrate") + Presentation.translationToken
                    onClicked: screen.askCalibration()
                }
            }
            Row {
                id: buttons
                anchors { right: parent.right; bottom: parent.bottom; margins: Skin.body.panel.padding }
                spacing: Skin.body.panel.padding
                PanelButton {
                    objectName: "cancelButton"
                    enabled: settingsBrowser.edit || settingsBrowser.activeInvalid
                    text: qsTr("Cancel") + Presentation.translationToken
                    onClicked: screen.cancel()
                }
                PanelButton {
                    objectName: "saveButton"
                    enabled: settingsBrowser.edit && !settingsBrowser.activeInvalid
                    skin: Skin.body.activePanelButton
                    text: qsTr("Save") + Presentation.translationToken
                    onClicked: screen.save()
                }
            }
        }
    }
    onResetScreen: if (browser) browser.revert()

    Connections {
        target: screen.shell ? screen.shell : null
        ignoreUnknownSignals: true
        function onCalibrateAppFailed(error) { screen.calibrationFailed(error) }
        function onCalibrateAppSuccess() { screen.calibrationSucceeded() }
    }
    MessageBoxOpener { id: boxes }
    Timer {
        id: confirmTimer
        objectName: "confirmTimer"
        interval: 10000
        onTriggered: {
            boxes.close()
            screen.calibrate()
        }
    }
    Timer {
        id: commitTimer
        interval: 1
        onTriggered: {
            if (screen.browser)
                screen.browser.commit()
            screen.calibrating = false
            waitMessage.close()
        }
    }

    // The wait message of the work above; it goes with this item.
    WaitMessage {
        id: waitMessage
        shellPresenter: screen.shell
    }
}
