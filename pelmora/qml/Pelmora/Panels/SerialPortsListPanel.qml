import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The unit's serial ports; a touched row becomes the current port.
BasePanel {
    id: panel

    property var presenter: Presentation.serialPortsSettingsPresenter
    readonly property alias grid: grid

    title: qsTr("SERIAL PORTS") + Presentation.translationToken
    // The grid follows the presenter's current port also after a touched
    // row (which sets the grid's row itself) and after a reset.
    function follow() {
        grid.currentIndex = presenter ? presenter.currentIndex : -1
    }
    onResetPanel: {
        if (presenter)
            presenter.currentIndex = 0
        follow()
    }

    Connections {
        target: panel.presenter
        function onCurrentIndexChanged() { panel.follow() }
    }

    TableGrid {
        id: grid
        objectName: "portGrid"
        anchors.fill: parent
        model: panel.presenter ? panel.presenter.serialPorts : null
        sortingEnabled: false
        currentIndex: panel.presenter ? panel.presenter.currentIndex : -1
        sectionSizes: [width / 3, -1]
        delegate: TableDelegate {
            gridLinesVisible: false
            onClicked: if (panel.presenter) panel.presenter.currentIndex = rowIndex
        }
    }
}
