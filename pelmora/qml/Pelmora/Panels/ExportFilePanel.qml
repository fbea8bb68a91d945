import QtQuick 2.4
import Qt.labs.platform 1.1 as Platform
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import "../Util/FileUrl.js" as FileUrl

// The one dialogue through which screens export a file: a file name, a
// destination among the removable media (or a file dialog, for presenters
// that ask for it) and a format, written by presenter.exportFile().
BasePanel {
    id: panel

    property var presenter: null
    property bool editing: false
    readonly property bool fileDialogMode: presenter !== null && presenter !== undefined
                                           && presenter.exportUseFileDialog === true
    readonly property var destinations: Presentation.shell.exportDestinations
    readonly property var formats: presenter && presenter.exportFormats ? presenter.exportFormats : []
    // Where the file dialog starts and the proposed file goes: the first
    // removable medium, else the documents or home folder; "" for none.
    readonly property string startFolder: Presentation.shell.exportStartFolder
    readonly property string dialogFolder: startFolder !== "" ? fileUrl(startFolder) : ""
    // The medium the user chose, by its folder and by what it is: the list
    // shifts as media come and go, and another medium may take the
    // folder's place. One that went stays gone until the user chooses
    // again: nothing is written anywhere meanwhile.
    property string medium: ""
    property string mediumIdentity: ""
    property bool mediumGone: false
    // In the file dialog's mode, what the medium of the file chosen is,
    // as it was when it was chosen ("" off the media).
    property string fileMediumIdentity: ""
    // In the file dialog's mode, the medium of the file chosen went since
    // (pulled, or another in its place): the user was asked to choose the
    // file again, and nothing is saved until the dialog gives a file.
    property bool fileChoiceStale: false
    property bool showingMedium: false
    // A file-dialog target is a whole path or the dialog's file URL; a bare
    // name (no start folder) waits for a choice in the dialog.
    readonly property bool hasTarget: fileDialogMode ? /^(file:\/\/|\/.)/.test(fileNameField.text) && !fileChoiceStale
                                                     : medium !== "" && !mediumGone && destinations.indexOf(medium) >= 0
    readonly property bool canSave: fileNameField.text !== "" && formatBox.currentIndex >= 0
                                    && formatBox.currentIndex < formats.length && hasTarget
    readonly property alias fileName: fileNameField.text
    readonly property alias destinationIndex: destinationBox.currentIndex
    readonly property alias formatIndex: formatBox.currentIndex

    signal cancelClicked()
    signal saveClicked()

    function fileUrl(path) {
        return FileUrl.fileUrl(path)
    }
    // The dialog proposes the target in the field, or the start folder and
    // the proposed name; the choice is taken only once the dialog is shown.
    function openFileDialog() {
        var dialog = fileDialogLoader.item
        var text = fileNameField.text
        if (dialogFolder !== "")
            dialog.folder = dialogFolder
        dialog.open()
        if (/^file:\/\//.test(text))
            dialog.currentFile = text
        else if (text.charAt(0) === "/")
            dialog.currentFile = fileUrl(text)
    }
    // The file the dialog gave, on the medium there now, also when it is
    // the file chosen before; the field shows its path, as the user knows
    // the file.
    function takeChosenFile(url) {
        fileNameField.text = FileUrl.localPath(url)
        fileMediumIdentity = Presentation.shell.exportMediumIdentity(fileNameField.text)
        fileChoiceStale = false
    }
    // The presenter's own proposal, else the unit's name and the time, as
    // the settings export proposes: one export does not take another's name.
    function reset() {
        var name = presenter && typeof presenter.defaultExportFileName === "function"
                   ? presenter.defaultExportFileName() : Presentation.shell.defaultExportFileName()
        // The proposed target is a local path: the name is never read as a URL.
        if (fileDialogMode && startFolder !== "")
            name = startFolder + "/" + name
        fileNameField.text = name
        chooseMedium(destinations.length > 0 ? destinations[0] : "")
        formatBox.currentIndex = 0
        editing = false
    }
    function chooseMedium(folder) {
        medium = folder
        mediumIdentity = folder !== "" ? Presentation.shell.exportMediumIdentity(folder) : ""
        mediumGone = false
        showMedium()
    }
    // The box shows the medium chosen wherever the list has it now.
    function showMedium() {
        showingMedium = true
        destinationBox.currentIndex = mediumGone ? -1 : destinations.indexOf(medium)
        showingMedium = false
    }
    function mediaChanged() {
        if (medium === "" && !mediumGone) {
            // Nothing was chosen while there was nothing to choose: the
            // first medium, as the panel opens with.
            if (destinations.length > 0)
                chooseMedium(destinations[0])
            return
        }
        if (!mediumGone && (destinations.indexOf(medium) < 0
                            || Presentation.shell.exportMediumIdentity(medium) !== mediumIdentity))
            mediumGone = true
        showMedium()
    }
    // The medium the export must write on: the one chosen, by what it is.
    function expectedMedium() {
        if (fileDialogMode)
            return fileMediumIdentity
        return mediumGone ? "gone" : mediumIdentity
    }
    function cancel() {
        editing = false
        cancelClicked()
    }
    function destination() {
        return fileDialogMode ? "" : medium
    }
    // A file of the name that is there already is replaced only after a
    // question; "No" leaves it and the panel as they are.
    function save() {
        if (!canSave)
            return
        if (fileDialogMode && Presentation.shell.exportMediumIdentity(fileNameField.text) !== fileMediumIdentity) {
            // Asked once: Save waits for the file to be chosen again.
            fileChoiceStale = true
            resultBox.createObject(flyoutFog, {
                objectName: "chooseAgain",
                title: qsTr("EXPORT FILE"),
                text: qsTr("The medium the file was chosen on is no longer there. Please select the file again."),
                buttonModel: [{ name: qsTr("OK") }]
            })
            return
        }
        var folder = destination()
        var expected = expectedMedium()
        var existing = Presentation.shell.existingExportFile(fileNameField.text, folder,
                                                             formats[formatBox.currentIndex])
        if (existing === "") {
            startExport("", folder, expected)
            return
        }
        resultBox.createObject(flyoutFog, {
            objectName: "replaceQuestion",
            title: qsTr("EXPORT FILE"),
            text: qsTr("%1 is there already. Replace it?").arg(existing.substring(existing.lastIndexOf("/") + 1)),
            buttonModel: [{ name: qsTr("Yes"), ActivePath: true,
                            callback: function() { panel.startExport(existing, folder, expected) } },
                          { name: qsTr("No") }]
        })
    }
    // replacing: the file the question named, which the export replaces
    // whatever the case of its suffix; "" for a new file. folder and
    // expected: the destination and its medium as they were when the user
    // saved, the ones the question named.
    function startExport(replacing, folder, expected) {
        exportTimer.replacing = replacing
        exportTimer.folder = folder
        exportTimer.expected = expected
        waitMessage.open(qsTr("Please Wait"), qsTr("Waiting for the export to complete..."))
        // Lets the frame draw the message before the export blocks.
        exportTimer.start()
    }
    function runExport(replacing, folder, expected) {
        // A reason left by an export outside the panel is not this one's.
        Presentation.shell.takeExportFailure()
        // The name of the file the user agreed to replace: it ends with the
        // format in some case, so the exporter adds no suffix of its own.
        var name = replacing === "" ? fileNameField.text
                                    : fileDialogMode ? replacing
                                                     : replacing.substring(replacing.lastIndexOf("/") + 1)
        // The medium went since: "gone" is no medium's identity.
        if (!fileDialogMode && (mediumGone || medium !== folder))
            expected = "gone"
        Presentation.shell.expectExportMedium(expected)
        var done = presenter.exportFile(name, folder, formats[formatBox.currentIndex])
        var reason = done ? "" : Presentation.shell.takeExportFailure()
        waitMessage.close()
        var buttons = done ? [{ name: qsTr("OK"), callback: function() { panel.saveClicked() } }]
                           : [{ name: qsTr("OK") }]
        resultBox.createObject(flyoutFog, {
            objectName: "exportResult",
            title: qsTr("EXPORT FILE"),
            text: done ? qsTr("Exporting of data has finished successfully")
                       : reason === "" ? qsTr("Exporting of data was unsuccessful")
                                       : qsTr("Exporting of data was unsuccessful: %1").arg(reason),
            buttonModel: buttons
        })
        editing = false
    }

    title: qsTr("EXPORT FILE") + Presentation.translationToken
    isOverlay: true
    onResetPanel: reset()

    onDestinationsChanged: mediaChanged()

    Timer {
        id: exportTimer
        property string replacing: ""
        property string folder: ""
        property string expected: ""
        objectName: "exportTimer"
        interval: 1
        onTriggered: panel.runExport(replacing, folder, expected)
    }
    Component {
        id: resultBox
        MessageBox {}
    }
    Loader {
        id: fileDialogLoader
        active: false
        sourceComponent: Platform.FileDialog {
            title: qsTr("Please select the file to export to")
            fileMode: Platform.FileDialog.SaveFile
            // The panel asks before it replaces a file, once.
            options: Platform.FileDialog.DontConfirmOverwrite
            onAccepted: panel.takeChosenFile(file.toString())
        }
        onLoaded: panel.openFileDialog()
    }

    Column {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 10

        Row {
            width: parent.width
            spacing: 10
            TextCustom {
                width: 100
                anchors.verticalCenter: parent.verticalCenter
                visible: !panel.fileDialogMode
                text: qsTr("Save As") + Presentation.translationToken
                color: Skin.body.text.fontColor
                font.pixelSize: Skin.body.text.fontSize
                font.family: Skin.body.text.fontName
            }
            PanelButton {
                objectName: "selectFileButton"
                width: 100
                visible: panel.fileDialogMode
                text: qsTr("Select File") + Presentation.translationToken
                onClicked: {
                    if (fileDialogLoader.item)
                        panel.openFileDialog()
                    else
                        fileDialogLoader.active = true
                }
            }
            LineEdit {
                id: fileNameField
                objectName: "fileNameField"
                // A whole path takes the row, and when even that is too
                // short its start gives way: the file's name stays in view.
                width: panel.fileDialogMode ? parent.width - x : Skin.body.lineEdit.width * 1.5
                textEdit.elide: panel.fileDialogMode ? Text.ElideLeft : Text.ElideRight
                enabled: !panel.fileDialogMode
                title: qsTr("Save As") + Presentation.translationToken
                onTextChanged: {
                    panel.editing = true
                    // The medium of the file chosen, as it is now.
                    panel.fileMediumIdentity = panel.fileDialogMode ? Presentation.shell.exportMediumIdentity(text) : ""
                    panel.fileChoiceStale = false
                }
            }
        }
        Row {
            spacing: 10
            visible: !panel.fileDialogMode
            height: visible ? implicitHeight : 0
            TextCustom {
                width: 100
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Destination") + Presentation.translationToken
                color: Skin.body.text.fontColor
                font.pixelSize: Skin.body.text.fontSize
                font.family: Skin.body.text.fontName
            }
            ComboBox {
                id: destinationBox
                objectName: "destinationBox"
                width: Skin.body.lineEdit.width * 1.5
                visible: panel.destinations.length > 0
                model: panel.destinations
                title: panel.mediumGone ? qsTr("No medium") + Presentation.translationToken : textAt(currentIndex)
                onCurrentIndexChanged: {
                    // The user's choice; the list's own shifts only show
                    // the medium chosen.
                    if (panel.showingMedium || currentIndex < 0 || currentIndex >= panel.destinations.length)
                        return
                    panel.editing = true
                    panel.chooseMedium(panel.destinations[currentIndex])
                }
            }
            TextCustom {
                objectName: "noMediumText"
                width: destinationBox.width
                anchors.verticalCenter: parent.verticalCenter
                visible: !destinationBox.visible
                text: qsTr("No removable medium found") + Presentation.translationToken
                color: Skin.body.text.fontColor
                font.pixelSize: Skin.body.text.fontSize
                font.family: Skin.body.text.fontName
            }
        }
        Row {
            spacing: 10
            TextCustom {
                width: 100
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Format") + Presentation.translationToken
                color: Skin.body.text.fontColor
                font.pixelSize: Skin.body.text.fontSize
                font.family: Skin.body.text.fontName
            }
            ComboBox {
                id: formatBox
                objectName: "formatBox"
                width: Skin.body.lineEdit.width * 1.5
                model: panel.formats
                onCurrentIndexChanged: panel.editing = true
            }
        }
    }

    Row {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        spacing: 10
        PanelButton {
            objectName: "cancelButton"
            width: 75
            height: 25
            text: qsTr("Cancel") + Presentation.translationToken
            onClicked: panel.cancel()
        }
        PanelButton {
            objectName: "saveButton"
            width: 75
            height: 25
            skin: Skin.body.activePanelButton
            enabled: panel.canSave
            text: qsTr("Save") + Presentation.translationToken
            onClicked: panel.save()
        }
    }

    // The wait message of the work above; it goes with this item.
    WaitMessage {
        id: waitMessage
    }
}
