import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The unit's network interfaces; a touched row becomes the selection.
BasePanel {
    id: panel

    property var presenter: Presentation.networkSettingsPresenter
    readonly property alias grid: grid

    title: qsTr("Network Interface") + Presentation.translationToken
    // The grid follows the presenter's selection also after a touched row
    // (which sets the grid's row itself) and after a reset.
    function follow() {
        grid.currentIndex = presenter ? presenter.selectedInterface : -1
    }
    onResetPanel: {
        if (presenter)
            presenter.selectedInterface = 0
        follow()
    }

    Connections {
        target: panel.presenter
        function onSelectedInterfaceChanged() { panel.follow() }
    }

    TableGrid {
        id: grid
        objectName: "interfaceGrid"
        anchors.fill: parent
        model: panel.presenter ? panel.presenter.networkInterfaceModel : null
        sortingEnabled: false
        currentIndex: panel.presenter ? panel.presenter.selectedInterface : -1
        sectionSizes: [width / 2, -1]
        delegate: TableDelegate {
            gridLinesVisible: false
            onClicked: if (panel.presenter) panel.presenter.selectedInterface = rowIndex
        }
    }
}
