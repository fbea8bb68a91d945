import QtQuick 2.4
import Pelmora 1.0
import "../Panels"

// The battery log, with its export.
LogScreen {
    id: screen
    presenter: Presentation.batteryLog
    primaryPanel: Component { BatteryLogPanel { onExportClicked: screen.showExport() } }
}
