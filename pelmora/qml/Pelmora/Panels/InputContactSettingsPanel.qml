import QtQuick 2.4
import QelComponents 1.0
import Pelmora 1.0

// The input contacts the user may configure.
BasePanel {
    id: panel

    property var presenter: Presentation.inputContactSettings
    readonly property alias grid: grid

    // The grid follows the presenter's current contact also after a touched
    // row (which sets the grid's row itself) and after a reset.
    function follow() {
        grid.currentIndex = presenter ? presenter.currentContact : -1
    }
    function reset() {
        if (presenter)
            presenter.currentContact = 0
        follow()
    }

    title: qsTr("INPUT CONTACT") + Presentation.translationToken
    system: true

    onResetPanel: reset()

    Connections {
        target: panel.presenter
        ignoreUnknownSignals: true
        function onCurrentContactChanged() { panel.follow() }
    }

    TableGrid {
        id: grid
        objectName: "contactGrid"
        anchors.fill: parent
        anchors.margins: 5
        model: panel.presenter ? panel.presenter.model : null
        headerHeight: 0
        headerModel: []
        sectionSizes: [-1]
        sortingEnabled: false
        currentIndex: panel.presenter ? panel.presenter.currentContact : -1
        onCurrentIndexChanged: {
            if (panel.presenter && currentIndex >= 0 && currentIndex !== panel.presenter.currentContact)
                panel.presenter.currentContact = currentIndex
        }
    }
}
