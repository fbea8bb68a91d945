import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import "../Util/SettingsRows.js" as Rows

// The settings of the chosen board or section. Save has the presenter
// validate the edits first: a failed validation writes nothing and keeps
// the edits for the user to review. A save that would discard configuration
// (breakers cleared by a layout change) asks first; Cancel keeps the edits
// and stores nothing.
BasePanel {
    id: panel

    property var presenter: Presentation.configureUnit
    property var shell: Presentation.shell
    readonly property alias browser: settingsBrowser
    readonly property alias messageBox: boxes.box

    function labelFraction() {
        if (!presenter)
            return 0.70
        if (presenter.propertyWidth !== undefined)
            return presenter.propertyWidth
        return presenter.selectedItem !== 0 ? 0.65 : 0.70
    }
    function canValidate() {
        return presenter && typeof presenter.validate === "function"
    }
    function finishSave() {
        if (presenter && typeof presenter.saveComplete === "function")
            presenter.saveComplete()
    }
    function save() {
        if (!canValidate()) {
            settingsBrowser.commit()
            finishSave()
            return
        }
        settingsBrowser.flushChanges()
        var question = typeof presenter.saveQuestion === "function"
                ? presenter.saveQuestion(Rows.pendingList(settingsBrowser.changeList)) : ""
        if (question !== "") {
            boxes.open({
                title: panel.title,
                text: question,
                buttonModel: [{ name: qsTr("Cancel") + Presentation.translationToken },
                              { name: qsTr("Continue") + Presentation.translationToken, ActivePath: true,
                                callback: function() { panel.validateAndSave() } }]
            })
            return
        }
        validateAndSave()
    }
    function validateAndSave() {
        if (shell)
            waitMessage.open(qsTr("Please Wait") + Presentation.translationToken,
                             qsTr("Waiting for the validation of the settings to complete...")
                             + Presentation.translationToken)
        // Lets the message be drawn before the validation holds the thread.
        validateTimer.restart()
    }
    function validateEdits() {
        settingsBrowser.flushChanges()
        var values = Rows.pendingList(settingsBrowser.changeList)
        if (presenter.validate(values)) {
            // The presenter stores the whole save at once, in its own order.
            if (typeof presenter.setSettingValues === "function") {
                presenter.setSettingValues(values)
                settingsBrowser.revert()
            } else {
                settingsBrowser.commit()
            }
            if (shell)
                waitMessage.close()
            finishSave()
            return
        }
        if (shell)
            waitMessage.close()
        var results = typeof presenter.lastValidationResults === "function" ? presenter.lastValidationResults() : ""
        boxes.open({
            title: panel.title,
            horizontalAlignment: Text.AlignLeft,
            text: qsTr("Validation has failed.  Please review the changes made.") + Presentation.translationToken
                  + results,
            buttonModel: [{ name: qsTr("OK") + Presentation.translationToken, ActivePath: true }]
        })
    }

    title: presenter ? presenter.title : ""

    SettingsBrowserLarge {
        id: settingsBrowser
        objectName: "settingsBrowser"
        x: Skin.body.panel.padding
        y: Skin.body.panel.padding
        width: panel.width - 2 * Skin.body.panel.padding
        height: buttons.y - y - Skin.body.panel.padding
        settings: panel.presenter
        settingsList: panel.presenter ? panel.presenter.detailsModel : []
        headerModel: []
        rowSpacing: 5
        displayLoadingDialog: true
        propertyColumnWidth: width * panel.labelFraction()
    }
    Row {
        id: buttons
        anchors { right: parent.right; bottom: parent.bottom; margins: Skin.body.panel.padding }
        spacing: 10
        PanelButton {
            objectName: "cancelButton"
            width: 70
            enabled: settingsBrowser.edit || settingsBrowser.activeInvalid
            text: qsTr("Cancel") + Presentation.translationToken
            onClicked: settingsBrowser.revert()
        }
        PanelButton {
            objectName: "saveButton"
            width: 70
            enabled: settingsBrowser.edit && !settingsBrowser.activeInvalid
            skin: Skin.body.activePanelButton
            text: qsTr("Save") + Presentation.translationToken
            onClicked: panel.save()
        }
    }
    MessageBoxOpener { id: boxes }
    Timer {
        id: validateTimer
        interval: 1
        onTriggered: panel.validateEdits()
    }

    // The wait message of the work above; it goes with this item.
    WaitMessage {
        id: waitMessage
        shellPresenter: panel.shell
    }
}
