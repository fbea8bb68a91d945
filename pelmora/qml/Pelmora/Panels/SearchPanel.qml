import QtQuick 2.4
import QelComponents 1.0
import QelModels 1.0
import QelSkin 1.0
import Pelmora 1.0

// The matches of the header's search text in the program's search table
// (context property "globalSearchModel": column 0 the searchable text,
// column 2 the screen to open). "Go" opens the screen of the current row.
BasePanel {
    id: panel

    property string searchText
    readonly property var sourceModel: typeof globalSearchModel !== "undefined" ? globalSearchModel : null
    readonly property alias results: filter
    readonly property alias table: grid

    signal search()

    // The screen of the current row, or -1.
    function currentTarget() {
        var row = grid.currentIndex >= 0 ? grid.sortProxyModel.getSourceRowIndex(grid.currentIndex) : -1
        if (row < 0 || row >= filter.rowCount())
            return -1
        var value = filter.data(filter.index(row, 2))
        return value === undefined || value === null || value === "" ? -1 : Number(value)
    }
    // The search tab turns every screen request into the Status landing
    // screen, so the tab is left before the screen is chosen. The overlay
    // and this panel go with the tab; nothing of the panel is used after.
    function go() {
        var target = currentTarget()
        if (target < 0)
            return
        var shell = Presentation.shell
        search()
        shell.currentTab = shell.lastTab
        shell.currentScreen = target
    }

    title: qsTr("SEARCH RESULT") + Presentation.translationToken
    isOverlay: true
    onResetPanel: grid.currentIndex = grid.count > 0 ? 0 : -1

    FilterProxyModel {
        id: filter
        filterMode: FilterProxyModel.Contains
        filterText: panel.searchText
        sourceModel: panel.sourceModel
        onFilterTextChanged: grid.currentIndex = grid.count > 0 ? 0 : -1
    }

    TableGrid {
        id: grid
        objectName: "resultTable"
        anchors.fill: parent
        anchors.margins: Skin.body.panel.padding
        anchors.bottomMargin: goButton.height + 2 * Skin.body.panel.padding
        model: panel.sourceModel ? filter : null
        sortingEnabled: false
        sectionSizes: [width / 2, width / 2]
        onCountChanged: if (currentIndex < 0 && count > 0) currentIndex = 0
    }

    PanelButton {
        id: goButton
        objectName: "goButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Skin.body.panel.padding
        skin: Skin.body.activePanelButton
        enabled: grid.count > 0
        text: qsTr("Go") + Presentation.translationToken
        onClicked: panel.go()
    }
}
