import QtQuick 2.4
import QelComponents 1.0
import Pelmora 1.0

// The unit's communication cards with their status lamps. The rows carry
// their name and status as roles of their own, which the grid reads
// straight from the presenter's model.
BasePanel {
    id: panel

    property var presenter: Presentation.communicationCards
    readonly property alias grid: grid

    function headerTexts() {
        return [qsTr("Status") + Presentation.translationToken, qsTr("Card Name") + Presentation.translationToken]
    }
    function reset() {
        grid.currentIndex = 0
        if (presenter)
            presenter.selectedCard = 0
    }

    title: qsTr("COMMUNICATION CARD STATUS") + Presentation.translationToken
    system: true

    onResetPanel: reset()

    Connections {
        target: Presentation
        function onTranslationTokenChanged() { grid.headerModel = panel.headerTexts() }
    }
    Connections {
        target: panel.presenter
        function onSelectedCardChanged(index) { grid.currentIndex = panel.presenter.selectedCard }
    }

    ListGrid2 {
        id: grid
        objectName: "cardGrid"
        anchors.fill: parent
        anchors.margins: 5
        model: panel.presenter ? panel.presenter.communicationCardsListModel : null
        headerModel: panel.headerTexts()
        sectionSizes: [100, -1]
        sortingEnabled: false
        delegate: ComponentListDelegate {
            onClicked: if (panel.presenter) panel.presenter.selectedCard = rowIndex
        }
        onCurrentIndexChanged: {
            if (panel.presenter && currentIndex >= 0 && currentIndex !== panel.presenter.selectedCard)
                panel.presenter.selectedCard = currentIndex
        }
    }
}
