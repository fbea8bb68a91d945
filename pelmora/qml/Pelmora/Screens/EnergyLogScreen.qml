import QtQuick 2.4
import Pelmora 1.0
import "../Panels"

// The energy log, with its export.
LogScreen {
    id: screen
    presenter: Presentation.energyLog
    primaryPanel: Component { EnergyLogPanel { onExportClicked: screen.showExport() } }
}
