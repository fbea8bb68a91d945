import QtQuick 2.4
import Pelmora 1.0

// The battery log as a graph or a table; the presenter keeps the column
// widths.
LogGraphPanel {
    id: panel

    presenter: Presentation.batteryLog
    title: qsTr("BATTERY LOG") + Presentation.translationToken
    graphImage: presenter ? presenter.batteryLogGraphImage : ""
    tableModel: presenter ? presenter.batteryLogModel : null
    tableSectionSizes: presenter ? presenter.sectionSizes : []

    onPresenterChanged: if (presenter) presenter.sectionSizes = [50, 100, 100, 160, 120, 120, -1]
    Component.onCompleted: if (presenter) presenter.sectionSizes = [50, 100, 100, 160, 120, 120, -1]
    onResetPanel: {
        table.currentIndex = -1
        rangeIndex = 0
        showTable = false
    }

    Connections {
        target: Presentation
        function onTranslationTokenChanged() {
            panel.rangeModel = []
            panel.rangeModel = panel.rangeNames
        }
    }
}
