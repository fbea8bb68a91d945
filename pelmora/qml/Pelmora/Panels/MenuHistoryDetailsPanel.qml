import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The menu items opened in the chosen section, who opened them and how often.
BasePanel {
    id: panel

    property var presenter: Presentation.menuHistory
    readonly property alias table: table

    title: presenter ? presenter.title : ""

    onResetPanel: table.currentIndex = -1

    TableGrid {
        id: table
        objectName: "usageTable"
        anchors.fill: parent
        anchors.margins: Skin.body.panel.padding
        model: panel.presenter ? panel.presenter.menuUsage : null
        sectionSizes: [width * 0.3, width * 0.4, -1]
        sortingEnabled: false
        deSelectEnabled: true
        currentIndex: -1
    }
}
