import QtQuick 2.4
import QelComponents 1.0
import Pelmora 1.0

// The unit's components with their status. The presenter keeps the chosen
// component by its id, so the current row is asked of it after each change
// (the rows may have been sorted meanwhile).
BasePanel {
    id: panel

    property var presenter: Presentation.components
    readonly property alias table: table

    function choose(row) {
        if (presenter && typeof presenter.changeSelectedComponentId === "function")
            presenter.changeSelectedComponentId(row)
    }
    function followSelection() {
        if (presenter && typeof presenter.currentIndex === "function")
            table.currentIndex = presenter.currentIndex()
    }

    title: qsTr("COMPONENTS") + Presentation.translationToken
    onResetPanel: {
        choose(0)
        followSelection()
    }

    Connections {
        target: panel.presenter ? panel.presenter : null
        ignoreUnknownSignals: true
        function onSelectedComponentIdChanged() { panel.followSelection() }
    }

    // The rows carry their name and status as roles of their own, which the
    // grid reads straight from the presenter's model; the model sorts itself.
    ListGrid2 {
        id: table
        objectName: "listTable"
        anchors.fill: parent
        anchors.margins: 5
        model: panel.presenter ? panel.presenter.componentListModel : null
        sectionSizes: [100, -1]
        sortingEnabled: true
        currentIndex: 0
        delegate: ComponentListDelegate {
            onClicked: panel.choose(rowIndex)
        }
        function applySorting() {
            if (sortingColumn >= 0 && model && typeof model.sort === "function")
                model.sort(sortingColumn, sortingAscending)
        }
        onSortingColumnChanged: Qt.callLater(applySorting)
        onSortingAscendingChanged: Qt.callLater(applySorting)
    }
}
