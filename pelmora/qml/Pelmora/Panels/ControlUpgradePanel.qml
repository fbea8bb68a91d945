import QtQuick 2.4
import QtQuick.Controls 1.2 as Controls
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// Firmware packages found on the media, the update type, and "Next",
// which unpacks the chosen package and opens the update wizard (or the
// type's own sub-panel, when the presenter names one).
Panel {
    id: panel

    property var presenter: Presentation.updateWizard
    // The shell's wizard; a test may hand in another.
    property Item wizard: typeof commonUpdateWizard !== "undefined" ? commonUpdateWizard : null
    property int upgradeType: 0
    property var packages: []
    property var boards: []
    // The package shown when Next was pressed, while it is checked.
    property string checkingFile: ""

    // The list again (another update type, a medium changed): the package
    // the user picked stays picked while it is still offered.
    function refreshPackages() {
        var picked = packages.length > 0 ? packages[packageBox.currentIndex] : undefined
        packages = presenter ? presenter.updateFileList(upgradeType) : []
        packageBox.currentIndex = Math.max(0, packages.indexOf(picked))
    }
    function refreshBoards() {
        // A script array: a Repeater makes no items for the list of
        // numbers the presenter returns.
        boards = presenter ? Array.from(presenter.getBoardList()) : []
    }
    function chosenFile() {
        if (packages.length === 0)
            return ""
        var text = packages[packageBox.currentIndex]
        if (upgradeType === IUpdateWizardPresenter.UpgradeCustom && packageBox.currentIndex === packages.length - 1)
            return ""
        return text
    }
    // The package is unpacked and checked off the screen's thread, under a
    // wait message; the wizard opens once it passed.
    function proceed() {
        if (checkingFile !== "" || presenter.checkingUpgradeFile)
            return
        checkingFile = packages.length > 0 ? packages[packageBox.currentIndex] : " "
        waitMessage.open(qsTr("Please Wait"), qsTr("Checking the firmware package..."))
        presenter.checkUpgradeFile(chosenFile())
    }
    function checked(ok) {
        var shown = checkingFile.trim()
        checkingFile = ""
        waitMessage.close()
        if (!ok) {
            var reason = presenter.upgradeFileError()
            Presentation.shell.showMessagePanel(panel.title,
                                                qsTr("The selected file failed validation.\n\nFile: ") + shown
                                                + (reason !== "" ? qsTr("\n\nReason: ") + reason : ""),
                                                [{ name: qsTr("OK") }], true)
            return
        }
        var sub = presenter.controlUpgradeSubPanel(upgradeType)
        if (sub.toString() !== "") {
            subPanel.source = sub
            return
        }
        if (!wizard)
            return
        wizard.summaryProgressOnly = upgradeType !== IUpdateWizardPresenter.UpgradeCustom
        wizard.visible = true
        wizard.releasePackage = presenter.getReleasePackageVersion()
    }
    function ended() {
        if (wizard)
            wizard.summaryProgressOnly = false
        subPanel.source = ""
        refreshBoards()
    }

    objectName: "controlUpgradePanel"
    title: qsTr("CONTROL UPDATE") + Presentation.translationToken
    system: true

    onUpgradeTypeChanged: refreshPackages()
    Component.onCompleted: {
        refreshPackages()
        refreshBoards()
    }
    // The screen is kept while away: a package deleted from a medium that
    // stays (no change the media watch sees) goes from the list when the
    // screen shows again, as it asks the media anew.
    onVisibleChanged: if (visible) refreshPackages()

    Connections {
        target: panel.presenter
        function onUpdateFilesChanged() { panel.refreshPackages() }
        function onUpgradeFileChecked(ok) {
            if (panel.checkingFile !== "")
                panel.checked(ok)
        }
    }
    // The wait message of the check above; it goes with this panel.
    WaitMessage {
        id: waitMessage
    }
    Connections {
        target: panel.wizard
        function onCancel() { panel.ended() }
        function onDone() { panel.ended() }
    }
    Connections {
        target: subPanel.item
        ignoreUnknownSignals: true
        function onCancel() { panel.ended() }
        function onDone() { panel.ended() }
    }

    Controls.ExclusiveGroup { id: typeGroup }

    Column {
        anchors.fill: parent
        anchors.margins: 10
        spacing: 8
        visible: subPanel.status === Loader.Null
        BodyText {
            font.pixelSize: Skin.body.bodyText.fontSize + 2
            text: qsTr("Instructions for updating controls.") + Presentation.translationToken
        }
        BodyText {
            text: qsTr("1. Insert USB storage device containing the firmware package(s).\n2. Select which update procedure to follow.\n3. Select the firmware package to install.")
                  + Presentation.translationToken
        }
        Repeater {
            model: panel.presenter ? panel.presenter.upgradeSelectionTypes : 0
            RadioButton {
                objectName: "type_" + index
                exclusiveGroup: typeGroup
                text: panel.presenter ? panel.presenter.upgradeSelectionType(index) : ""
                checked: index === 0
                onClicked: panel.upgradeType = index
            }
        }
        Row {
            spacing: 8
            BodyText { anchors.verticalCenter: parent.verticalCenter; text: qsTr("Firmware Package: ") + Presentation.translationToken }
            ComboBox {
                id: packageBox
                objectName: "packageBox"
                width: 560
                model: panel.packages.length > 0 ? panel.packages
                     : panel.presenter && panel.presenter.searchingPackages
                       ? [qsTr("Looking for firmware release packages...") + Presentation.translationToken]
                       : [qsTr("No firmware release packages found") + Presentation.translationToken]
            }
        }
        BodyText { text: qsTr("Currently installed firmware version(s): ") + Presentation.translationToken }
        Grid {
            columns: 3
            rows: Math.ceil(panel.boards.length / 3)
            flow: Grid.TopToBottom
            columnSpacing: 20
            rowSpacing: 4
            Repeater {
                model: panel.boards
                BodyText {
                    objectName: "version_" + modelData
                    width: 185
                    elide: Text.ElideRight
                    text: panel.presenter ? panel.presenter.getBoardName(modelData) + ": " + panel.presenter.getBoardVersion(modelData) : ""
                }
            }
        }
    }
    PanelButton {
        objectName: "nextButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        width: 100
        visible: subPanel.status === Loader.Null
        skin: Skin.body.activePanelButton
        enabled: panel.checkingFile === ""
                 && (panel.upgradeType !== IUpdateWizardPresenter.UpgradeTypical || panel.packages.length > 0)
        text: qsTr("Next") + Presentation.translationToken
        onClicked: panel.proceed()
    }
    Loader {
        id: subPanel
        objectName: "subPanel"
        anchors.fill: parent
    }
}
