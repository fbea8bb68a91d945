import QtQuick 2.4
import QelComponents 1.0
import Pelmora 1.0

// The firmware versions of the unit's components, read-only.
BasePanel {
    id: panel

    property var presenter: Presentation.about

    title: qsTr("Component Versions") + Presentation.translationToken

    TableGrid {
        objectName: "versionsTable"
        anchors.fill: parent
        anchors.margins: 5
        model: panel.presenter ? panel.presenter.componentVersions : null
        sectionSizes: panel.presenter && panel.presenter.sectionsSize && panel.presenter.sectionsSize.length > 0
                      ? panel.presenter.sectionsSize : [-1, -1]
        sortingEnabled: false
        currentIndex: -1
        delegate: TableDelegate {
            readonly: true
            selectionEnabled: false
            gridLinesVisible: false
        }
    }
}
