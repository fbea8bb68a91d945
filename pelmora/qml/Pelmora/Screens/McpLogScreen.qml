import QtQuick 2.4
import Pelmora 1.0
import "../Panels"

// The controller's log, with its export.
LogScreen {
    id: screen
    presenter: Presentation.mcpLog
    primaryPanel: Component { McpLogPanel { onExportClicked: screen.showExport() } }
}
