import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The groups of battery settings.
BasePanel {
    id: panel

    property var presenter: Presentation.batterySettings
    readonly property alias table: table

    title: qsTr("BATTERY SETTINGS") + Presentation.translationToken

    onResetPanel: {
        table.currentIndex = 0
        if (presenter)
            presenter.selectedSetting = 0
    }

    Connections {
        target: panel.presenter
        ignoreUnknownSignals: true
        function onSelectedSettingsChanged() { table.currentIndex = panel.presenter.selectedSetting }
    }

    TableGrid {
        id: table
        objectName: "settingsTable"
        anchors.fill: parent
        anchors.margins: Skin.body.panel.padding
        model: panel.presenter ? panel.presenter.settingsListModel : null
        headerHeight: 0
        sectionSizes: [-1]
        sortingEnabled: false
        currentIndex: 0
        delegate: TableDelegate {
            onClicked: if (panel.presenter) panel.presenter.selectedSetting = rowIndex
        }
    }
}
