import QtQuick 2.4
import Pelmora 1.0
import "../Panels"

// The audit log; its buttons hide while the export panel is up.
LogScreen {
    id: screen
    presenter: Presentation.auditLog
    primaryPanel: Component {
        AuditLogPanel {
            buttonsHidden: screen.exportShown
            onExportClicked: screen.showExport()
        }
    }
}
