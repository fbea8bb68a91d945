import QtQuick 2.4
import Pelmora 1.0
import "../Panels"

// The alarm thresholds on the left, the chosen one's set point on the
// right; its Notifications button leads to the alarm notifications.
PanelScreen {
    id: screen

    panelCount: 2
    primaryPanel: Component { ThresholdsPanel {} }
    secondPanel: Component {
        ThresholdDetailsPanel {
            onNotifications: Presentation.shell.currentScreen = IShellPresenter.AlarmsNotifications
        }
    }
}
