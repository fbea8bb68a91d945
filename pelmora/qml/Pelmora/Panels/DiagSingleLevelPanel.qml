import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// A diagnostics item shown as a plain read-only table.
Panel {
    id: panel

    property var presenter: Presentation.diagnostics

    signal resetPanel()

    title: presenter ? presenter.title : ""
    system: true
    plusButtonAtLeft: true

    Component.onCompleted: resetPanel()
    onVisibleChanged: if (visible) resetPanel()

    TableGrid {
        id: table
        objectName: "diagTable"
        anchors.fill: parent
        model: panel.presenter ? panel.presenter.model : null
        sectionSizes: panel.presenter ? panel.presenter.columnWidths : []
        sortingEnabled: false
        currentIndex: -1
        // The list look, with rows as high as the property browser's.
        skin: Object.assign({}, Skin.body.listGrid, { rowHeight: Skin.body.propertyBrowser.rowHeight })
        delegate: TableDelegate {
            gridLinesVisible: false
            selectionEnabled: false
        }
    }
}
