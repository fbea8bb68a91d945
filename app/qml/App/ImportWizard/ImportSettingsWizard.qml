import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The custom import: one page of groups per part of the unit the unit has,
// each group ticked or not, then the import of the ticked groups from
// importFile. Loaded by the import panel, which unloads it on cancel().
Wizard {
    id: wizard

    property string importFile
    // Ticked state by group value (ImportSettingsPresenter.ImportSettings).
    property var importSelections: []
    property var presenter: Presentation.importSettings
    property var oneLine: Presentation.oneLine
    // [file, step title] of the pages shown, in order.
    property var pages: []
    property int pageIndex: 0
    readonly property bool lastPage: pageIndex === pages.length - 1
    // How long the success waits behind the message panel, so that the
    // unit's answers to the saved boards arrive first.
    property int successDelay: 10000
    // An import that succeeded is not run again: its result closes the
    // wizard.
    property bool imported: false

    function buildPages() {
        var list = [["Display.qml", qsTr("Display")], ["System.qml", qsTr("System")], ["EPO.qml", qsTr("EPO")]]
        if (oneLine && (oneLine.input1Enabled || oneLine.input2Enabled))
            list.push(["Input.qml", qsTr("Input")])
        if (oneLine && oneLine.xfmrList && oneLine.xfmrList.length > 0)
            list.push(["Transformer.qml", qsTr("Transformer")])
        if (presenter && presenter.customPanelAllowed())
            list.push(["PanelBoards.qml", qsTr("Panelboards")])
        if (presenter && presenter.customSubfeedAllowed())
            list.push(["Subfeeds.qml", qsTr("Subfeeds")])
        list.push(["IOContacts.qml", qsTr("I/O Contacts")])
        pages = list
        trainModel = list.map(function(page) { return page[1] })
        showPage(0)
    }
    function showPage(index) {
        pageIndex = index
        selectedTrainIndex = index
        currentPage = Qt.resolvedUrl(pages[index][0])
    }
    function setSelected(group, ticked) {
        var list = importSelections.slice()
        for (var i = list.length; i <= group; ++i)
            list.push(false)
        list[group] = ticked
        importSelections = list
    }
    function isSelected(group) {
        return group < importSelections.length && importSelections[group] === true
    }
    function confirm() {
        messageBox.createObject(flyoutFog, {
            title: wizard.title,
            text: qsTr("Are you sure you want to import the settings?\n\nDoing so will result in overwriting selected settings for all active settings."),
            buttonModel: [{ name: qsTr("Cancel") },
                          { name: qsTr("Import"), ActivePath: true, callback: function() { wizard.runImport() } }]
        })
    }
    function runImport() {
        waitMessage.open(qsTr("Please Wait"),
                         qsTr("Waiting for the validation and import of the settings to complete..."))
        importTimer.start()
    }
    function finishImport() {
        if (presenter.importCustomSettings(importFile, importSelections)) {
            imported = true
            successTimer.start()
        } else {
            waitMessage.close()
            showResult(qsTr("Import Settings Unsuccessful:") + presenter.importResults())
        }
    }
    function showResult(text, closed) {
        messageBox.createObject(flyoutFog, { title: wizard.title, text: text,
                                             buttonModel: [{ name: qsTr("OK"), callback: closed }] })
    }

    title: qsTr("Import Wizard") + Presentation.translationToken
    Component.onCompleted: buildPages()

    Timer {
        id: importTimer
        interval: 1
        onTriggered: wizard.finishImport()
    }
    Timer {
        id: successTimer
        interval: wizard.successDelay
        onTriggered: {
            waitMessage.close()
            // What the import left out follows, with the reason.
            wizard.showResult(qsTr("Successfully Imported Settings from: ") + wizard.importFile
                              + presenter.importResults(), function() { wizard.cancel() })
        }
    }
    Component {
        id: messageBox
        MessageBox {}
    }

    Row {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        spacing: Skin.drawer.buttonSpacing
        z: 1
        PanelButton {
            objectName: "cancelButton"
            width: 120
            text: qsTr("Cancel") + Presentation.translationToken
            onClicked: wizard.cancel()
        }
        PanelButton {
            objectName: "previousButton"
            width: 120
            enabled: wizard.pageIndex > 0
            text: qsTr("Previous") + Presentation.translationToken
            onClicked: wizard.showPage(wizard.pageIndex - 1)
        }
        PanelButton {
            objectName: "nextButton"
            width: 120
            skin: Skin.body.activePanelButton
            enabled: !wizard.imported
            text: (wizard.lastPage ? qsTr("Import") : qsTr("Next")) + Presentation.translationToken
            onClicked: {
                if (wizard.lastPage)
                    wizard.confirm()
                else
                    wizard.showPage(wizard.pageIndex + 1)
            }
        }
    }

    // The wait message of the work above; it goes with this item.
    WaitMessage {
        id: waitMessage
    }
}
