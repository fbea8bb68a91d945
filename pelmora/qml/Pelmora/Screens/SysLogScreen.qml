import QtQuick 2.4
import Pelmora 1.0
import "../Panels"

// The system log, with its export.
LogScreen {
    id: screen
    presenter: Presentation.sysLog
    primaryPanel: Component { SysLogPanel { onExportClicked: screen.showExport() } }
}
