import QtQuick 2.4
import Pelmora 1.0
import "../Panels"

// The menu sections on the left, what was opened in the chosen one on the
// right; the export writes the whole history.
LogScreen {
    id: screen
    presenter: Presentation.menuHistory
    panelCount: 2
    primaryPanel: Component { MenuHistoryPanel { onExportClicked: screen.showExport() } }
    secondPanel: Component { MenuHistoryDetailsPanel {} }
}
