import QtQuick 2.4
import Pelmora 1.0

// The system log, shown as the controller log is.
McpLogPanel {
    presenter: Presentation.sysLog
    logProperty: "sysLog"
    title: qsTr("SYS LOG") + Presentation.translationToken
}
