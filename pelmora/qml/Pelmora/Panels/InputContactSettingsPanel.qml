import QtQuick 2.4
import QelComponents 1.0
import Pelmora 1.0

// The input contacts the user may configure.
BasePanel {
    id: panel

    property var presenter: Presentation.inputContactSettings
    readonly property alias grid: grid


    function reset() {
        grid.currentIndex = 0
        if (presenter)
            presenter.currentContact = 0
    }

    title: qsTr("INPUT CONTACT")
    system: true

    onResetPanel: reset()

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
