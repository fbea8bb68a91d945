import QtQuick 2.4
import QtQuick.Controls 1.2 as Controls
import Qt.labs.platform 1.1 as Platform
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import "../Util/FileUrl.js" as FileUrl

// Chooses an import mode and a settings file, then imports it: through the
// mode's own panel when it has one, else after a confirmation.
BasePanel {
    id: panel

    property var presenter: Presentation.importSettings
    property int mode: 0
    // The chosen file, as a local path; empty while none is chosen.
    property string importFile: ""
    property var files: []
    readonly property bool fileDialogMode: presenter !== null && presenter.importUseFileDialog === true
    // Whether the user at the screen may import: it follows the role and
    // whether the unit was ever set up, also while the screen is open.
    readonly property bool importAllowed: presenter !== null && presenter.importAllowed === true
    readonly property var supportSkin: Skin.body.technicalSupport
    readonly property alias subPanel: subPanelLoader
    readonly property alias importButton: importButton
    // Where the file dialog opens: the first removable medium, else the
    // documents or home folder, as for the exports; "" for none.
    readonly property string startFolder: Presentation.shell.exportStartFolder

    function reset() {
        mode = 0
        importFile = ""
        files = presenter && !fileDialogMode ? presenter.importFiles() : []
        fileBox.currentIndex = 0
        subPanelLoader.source = ""
    }
    function chooseFile(index) {
        importFile = index > 0 && index < files.length ? files[index] : ""
    }
    function startImport() {
        if (importFile === "" || !importAllowed)
            return
        var url = presenter.importSettingsSubPanel(mode)
        if (String(url) !== "") {
            subPanelLoader.setSource(url, { importFile: importFile })
            return
        }
        messageBox.createObject(flyoutFog, {
            title: panel.title,
            text: qsTr("Are you sure you want to import the settings?\n\nDoing so will result in overwriting selected settings for all active settings."),
            buttonModel: [{ name: qsTr("Cancel") },
                          { name: qsTr("Import"), ActivePath: true, callback: function() { panel.runImport() } }]
        })
    }
    function runImport() {
        waitMessage.open(qsTr("Please Wait"),
                         qsTr("Waiting for the validation and import of the settings to complete..."))
        // Lets the frame draw the message before the import blocks.
        importTimer.start()
    }
    function finishImport() {
        if (presenter.importSettings(mode, importFile)) {
            successTimer.start()
        } else {
            waitMessage.close()
            showResult(qsTr("Import Settings Unsuccessful:") + presenter.importResults())
        }
    }
    function fileUrl(path) {
        return FileUrl.fileUrl(path)
    }
    function localPath(url) {
        return FileUrl.localPath(url)
    }
    function openFileDialog() {
        var dialog = fileDialogLoader.item
        if (startFolder !== "")
            dialog.folder = fileUrl(startFolder)
        dialog.open()
    }
    // Takes the file chosen in the dialog, unless the presenter refuses it.
    function takeChosenFile(url) {
        var refusal = presenter.importFileRefusal(url)
        if (refusal !== "") {
            importFile = ""
            showResult(refusal)
            return
        }
        importFile = localPath(url)
    }
    function showResult(text) {
        messageBox.createObject(flyoutFog, { title: panel.title, text: text, buttonModel: [{ name: qsTr("OK") }] })
    }

    title: qsTr("IMPORT SETTINGS") + Presentation.translationToken
    onResetPanel: reset()

    Timer {
        id: importTimer
        interval: 1
        onTriggered: panel.finishImport()
    }
    Timer {
        id: successTimer
        interval: 1
        onTriggered: {
            waitMessage.close()
            // What the import left out follows, with the reason.
            panel.showResult(qsTr("Successfully Imported Settings from: ") + panel.importFile
                             + panel.presenter.importResults())
        }
    }
    Component {
        id: messageBox
        MessageBox {}
    }
    Loader {
        id: fileDialogLoader
        objectName: "fileDialogLoader"
        active: false
        // The dialog the export uses, which starts on the folder it is given.
        sourceComponent: Platform.FileDialog {
            title: qsTr("Please select a file to import")
            nameFilters: panel.presenter ? panel.presenter.importFileFilters() : []
            fileMode: Platform.FileDialog.OpenFile
            onAccepted: panel.takeChosenFile(file.toString())
        }
        onLoaded: panel.openFileDialog()
    }
    Controls.ExclusiveGroup { id: modeGroup }

    Column {
        id: body
        anchors.fill: parent
        anchors.margins: 20
        spacing: 12
        visible: subPanelLoader.status !== Loader.Ready

        TextCustom {
            text: qsTr("Instructions for importing settings.") + Presentation.translationToken
            color: panel.supportSkin.fontColor
            font.pixelSize: panel.supportSkin.headerFontSize
        }
        TextCustom {
            objectName: "notAllowedText"
            visible: !panel.importAllowed
            text: qsTr("Only an administrator or a service user may import settings.") + Presentation.translationToken
            color: panel.supportSkin.fontColor
            font.pixelSize: panel.supportSkin.fontSize
        }
        TextCustom {
            objectName: "stepsText"
            text: (panel.fileDialogMode ? qsTr("1. Select mode of import.\n2. Select the import file to use.")
                                        : qsTr("1. Insert USB stick with settings files.\n2. Select mode of import.\n3. Select the import file to use."))
                  + Presentation.translationToken
            color: panel.supportSkin.fontColor
            font.pixelSize: panel.supportSkin.fontSize
        }
        Column {
            spacing: 8
            Repeater {
                model: panel.presenter ? panel.presenter.importSelectionTypes : 0
                delegate: RadioButton {
                    objectName: "mode" + index
                    text: panel.presenter.importSelectionType(index) + Presentation.translationToken
                    exclusiveGroup: modeGroup
                    checked: index === panel.mode
                    onClicked: panel.mode = index
                }
            }
        }
        Row {
            spacing: 10
            visible: panel.fileDialogMode
            PanelButton {
                objectName: "selectFileButton"
                width: 200
                skin: Skin.body.activePanelButton
                text: qsTr("Select Import file: ") + Presentation.translationToken
                onClicked: {
                    if (fileDialogLoader.item)
                        panel.openFileDialog()
                    else
                        fileDialogLoader.active = true
                }
            }
            Label {
                objectName: "fileLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: panel.importFile !== "" ? panel.importFile
                                              : qsTr("No file selected") + Presentation.translationToken
            }
        }
        Row {
            spacing: 10
            visible: !panel.fileDialogMode
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Import file: ") + Presentation.translationToken
            }
            ComboBox {
                id: fileBox
                objectName: "fileBox"
                width: 450
                model: panel.files
                onCurrentIndexChanged: panel.chooseFile(currentIndex)
            }
        }
    }

    PanelButton {
        id: importButton
        objectName: "importButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        width: 120
        visible: body.visible
        skin: Skin.body.activePanelButton
        enabled: panel.importFile !== "" && panel.importAllowed
        text: qsTr("Import") + Presentation.translationToken
        onClicked: panel.startImport()
    }

    // A mode's own panel, over this one until it signals cancel().
    Loader {
        id: subPanelLoader
        objectName: "subPanel"
        anchors.fill: parent
        onLoaded: {
            if (item.cancel !== undefined)
                item.cancel.connect(function() { subPanelLoader.source = "" })
        }
    }

    // The wait message of the work above; it goes with this item.
    WaitMessage {
        id: waitMessage
    }
}
