import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The four menu sections.
BasePanel {
    id: panel

    property var presenter: Presentation.menuHistory
    readonly property alias table: table

    signal exportClicked()

    title: qsTr("MENU USAGE HISTORY") + Presentation.translationToken
    subHeaderComponent: Component {
        PanelButton {
            objectName: "exportButton"
            width: 100
            height: Skin.body.panel.header.buttonSize
            text: qsTr("Export") + Presentation.translationToken
            visible: Presentation.shell.exportSupported
            onClicked: panel.exportClicked()
        }
    }

    onResetPanel: {
        table.currentIndex = 0
        if (presenter)
            presenter.selectedItem = 0
    }

    Connections {
        target: panel.presenter
        ignoreUnknownSignals: true
        function onSelectedItemChanged() { table.currentIndex = panel.presenter.selectedItem }
    }

    TableGrid {
        id: table
        objectName: "sectionTable"
        anchors.fill: parent
        anchors.margins: Skin.body.panel.padding
        model: panel.presenter ? panel.presenter.items : null
        headerHeight: 0
        sectionSizes: [-1]
        sortingEnabled: false
        currentIndex: 0
        delegate: TableDelegate {
            onClicked: if (panel.presenter) panel.presenter.selectedItem = rowIndex
        }
    }
}
