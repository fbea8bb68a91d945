import QtQuick 2.4
import QelComponents 1.0
import Pelmora 1.0

// What the update will do: each board's version now and after, and the
// chosen image files.
UpdateWizardPage {
    id: page

    readonly property var boards: boardList()
    // Read again when the presenter has found other files.
    property var lists: readLists()

    function readLists() {
        return presenter ? [presenter.fileSelectListOne(), presenter.fileSelectListTwo(),
                            presenter.fileSelectListThree(), presenter.fileSelectListFour()]
                         : [[], [], [], []]
    }

    function chosenFile(k) {
        if (!panel)
            return "?"
        var index = [panel.fileSelectIndexOne, panel.fileSelectIndexTwo, panel.fileSelectIndexThree,
                     panel.fileSelectIndexFour][k]
        if (index === undefined || index === null || index < 0 || index >= lists[k].length)
            return "?"
        return lists[k][index]
    }

    pageTitle: qsTr("Update Summary") + Presentation.translationToken
    previousVisible: panel ? !panel.summaryProgressOnly : false
    nextText: qsTr("Update") + Presentation.translationToken
    nextActive: true
    onNextClicked: panel.next()

    Flickable {
        anchors.fill: parent
        contentHeight: column.height
        clip: true
        flickableDirection: Flickable.VerticalFlick
        Column {
            id: column
            width: parent.width
            spacing: 6
            BodyText { text: qsTr("1. ") + Presentation.translationToken + (page.presenter ? page.presenter.summaryTextOne : "") }
            // It sends the user back with "Previous": shown only where
            // the page offers that button.
            BodyText {
                objectName: "summaryTextTwo"
                visible: page.previousVisible
                text: qsTr("2. ") + Presentation.translationToken + (page.presenter ? page.presenter.summaryTextTwo : "")
            }
            BodyText { text: qsTr("Selected Boards :") + Presentation.translationToken }
            BodyText {
                objectName: "noBoards"
                visible: page.boards.length === 0
                width: parent.width
                wrapMode: Text.WordWrap
                text: page.panel ? page.panel.noBoardsText : ""
            }
            Grid {
                columns: 2
                rows: Math.ceil(page.boards.length / 2)
                flow: Grid.TopToBottom
                columnSpacing: 40
                rowSpacing: 4
                Repeater {
                    model: page.boards
                    Row {
                        objectName: "summary_" + modelData
                        spacing: 6
                        BodyText { width: 55; elide: Text.ElideRight; text: page.presenter ? page.presenter.getBoardName(modelData) : "" }
                        BodyText { text: "-" }
                        BodyText { width: 120; elide: Text.ElideRight; text: page.presenter ? page.presenter.getBoardVersion(modelData) : "" }
                        BodyText { text: "-->" }
                        BodyText {
                            objectName: "newVersion"
                            width: 160
                            elide: Text.ElideRight
                            text: page.presenter && page.panel && page.presenter.isBoardSelected(index)
                                  ? page.panel.releasePackage : qsTr("No Change") + Presentation.translationToken
                        }
                    }
                }
            }
            BodyText { text: qsTr("Selected Configuration :") + Presentation.translationToken }
            Repeater {
                model: 4
                Row {
                    objectName: "file_" + (index + 1)
                    width: column.width
                    spacing: 6
                    visible: page.presenter && page.panel
                             ? page.presenter.fileSelectionListRequired(index + 1, page.panel.coreSelectIndex,
                                                                        page.panel.typeSelectIndex)
                             : false
                    BodyText { text: (index === 0 || index === 2 ? qsTr("CPU 1") : qsTr("CPU 2")) + Presentation.translationToken }
                    BodyText { text: "-" }
                    BodyText { text: (index < 2 ? qsTr("Application") : qsTr("Boot Loader")) + Presentation.translationToken }
                    BodyText { text: "-" }
                    // A long package name makes a long path: both of its
                    // ends tell which file it is.
                    BodyText {
                        width: Math.max(0, parent.width - x)
                        elide: Text.ElideMiddle
                        text: page.chosenFile(index)
                    }
                }
            }
        }
    }
    Connections {
        target: page.presenter
        function onFileSelectListsChanged() { page.lists = page.readLists() }
    }
}
