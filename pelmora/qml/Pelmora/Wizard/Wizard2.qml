import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// A page-based wizard: its children are WizardPage items shown one at a
// time, with a train of steps in the sub-header and Cancel, Previous and
// Next (Finish on the last page) at the bottom.
Panel {
    id: wizard

    default property list<Item> pages
    property int currentPage: 0
    property var trainModel: []
    readonly property Item page: currentPage >= 0 && currentPage < pages.length ? pages[currentPage] : null
    readonly property int selectedTrainIndex: page ? page.trainIndex : 0
    readonly property bool lastPage: currentPage === pages.length - 1
    readonly property var skin: Skin.drawer.powerOnWizard

    property Item _shownPage: null

    signal cancelled()
    signal finished()

    // Moves every page into the page area, hidden, and shows the first.
    function reset() {
        for (var i = 0; i < pages.length; ++i) {
            pages[i].parent = pageArea
            pages[i].visible = false
        }
        _shownPage = null
        if (currentPage === 0)
            showCurrentPage()
        else
            currentPage = 0
    }
    // Reads the list itself: the page binding may not have followed yet.
    function showCurrentPage() {
        var next = currentPage >= 0 && currentPage < pages.length ? pages[currentPage] : null
        if (_shownPage)
            _shownPage.visible = false
        _shownPage = next
        if (next)
            next.visible = true
    }
    function previous() {
        if (currentPage > 0)
            --currentPage
    }
    function next() {
        if (lastPage)
            finished()
        else
            ++currentPage
    }

    isOverlay: true
    system: true
    title: page ? page.wizardTitle : ""
    subHeaderComponent: Component {
        TrainSequence {
            model: wizard.trainModel
            selectedIndex: wizard.selectedTrainIndex
        }
    }

    onCurrentPageChanged: showCurrentPage()
    onVisibleChanged: if (visible) reset()
    Component.onCompleted: reset()

    Item {
        id: pageArea
        objectName: "pageArea"
        anchors { top: parent.top; left: parent.left; right: parent.right; bottom: buttons.top }
    }

    Row {
        id: buttons
        objectName: "buttons"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: wizard.skin.margin
        spacing: wizard.skin.margin

        PanelButton {
            objectName: "cancelButton"
            text: qsTr("Cancel") + Presentation.translationToken
            onClicked: wizard.cancelled()
        }
        PanelButton {
            objectName: "previousButton"
            visible: wizard.page !== null && wizard.page.canPrevious
            text: qsTr("Previous") + Presentation.translationToken
            onClicked: wizard.previous()
        }
        PanelButton {
            objectName: "nextButton"
            enabled: wizard.page !== null && wizard.page.canProceed
            text: (wizard.lastPage ? qsTr("Finish") : qsTr("Next")) + Presentation.translationToken
            onClicked: wizard.next()
        }
    }
}
