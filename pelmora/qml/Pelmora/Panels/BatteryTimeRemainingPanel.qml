import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The time left on battery, as a graph or a table.
LogGraphPanel {
    presenter: Presentation.batteryReadings
    title: qsTr("TIME REMAINING") + Presentation.translationToken
    graphImage: presenter ? presenter.batteryTimeRemainingGraphImage : ""
    tableModel: presenter ? presenter.batteryTimeRemainingModel : null
    tableSectionSizes: [75, 175, 150]
    tableFlickable: true
    rangeVisible: false
    exportVisible: false
}
