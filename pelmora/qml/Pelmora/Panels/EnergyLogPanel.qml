import QtQuick 2.4
import Pelmora 1.0

// The energy log as a graph or a table; narrower columns on the status screen.
LogGraphPanel {
    presenter: Presentation.energyLog
    title: qsTr("ENERGY LOG") + Presentation.translationToken
    graphImage: presenter ? presenter.energyLogGraphImage : ""
    tableModel: presenter ? presenter.energyLogModel : null
    tableFlickable: true
    tableSectionSizes: isOnStatusScreen ? [50, 80, 80, 50, 50, 50, 100] : [50, 80, 80, 140, 200, 140, 100]
}
