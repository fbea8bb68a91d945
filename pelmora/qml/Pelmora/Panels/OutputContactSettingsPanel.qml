import QtQuick 2.4
import QelComponents 1.0
import Pelmora 1.0

// The unit's output contacts.
BasePanel {
    id: panel

    property var presenter: Presentation.outputContactSettings
    readonly property alias grid: grid

    function reset() {
        grid.currentIndex = 0
        if (presenter)
            presenter.selectedOutputContact = 0
    }

    title: qsTr("OUTPUT CONTACT") + Presentation.translationToken
    system: true

    onResetPanel: reset()

    Connections {
        target: panel.presenter
        ignoreUnknownSignals: true
        function onSelectedOutputContactChanged(index) { grid.currentIndex = panel.presenter.selectedOutputContact }
    }

    TableGrid {
        id: grid
        objectName: "contactGrid"
        anchors.fill: parent
        anchors.margins: 5
        model: panel.presenter ? panel.presenter.outputContactListModel : null
        headerHeight: 0
        headerModel: []
        sectionSizes: [250]
        sortingEnabled: false
        onCurrentIndexChanged: {
            if (panel.presenter && currentIndex >= 0 && currentIndex !== panel.presenter.selectedOutputContact)
                panel.presenter.selectedOutputContact = currentIndex
        }
    }
}
