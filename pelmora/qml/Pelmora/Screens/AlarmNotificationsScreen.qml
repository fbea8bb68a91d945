import QtQuick 2.4
import Pelmora 1.0
import "../Panels"

// The alarm list beside the notification settings.
PanelScreen {
    id: screen

    panelCount: 2
    primaryPanel: Component { AlarmsPanel {} }
    secondPanel: Component { AlarmsNotificationsPanel {} }

    Connections {
        target: Presentation.alarmListPanel
        function onSelectedAlarmChanged(index) {
            var details = Presentation.alarmDetailsPanel
            if (!details)
                return
            details.selectedAlarm = index
            details.selection = Presentation.alarmListPanel.selection
        }
    }
}
