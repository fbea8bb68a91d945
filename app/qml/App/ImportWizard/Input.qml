import QtQuick 2.4
import App 1.0

// The import groups of the inputs.
ImportGroupPage {
    groups: [
        [ImportSettingsPresenter.InputConfig, qsTr("Configuration")],
        [ImportSettingsPresenter.InputEventThresholds, qsTr("Event Threshold and Detect Delay")],
        [ImportSettingsPresenter.InputEventEnables, qsTr("Event Enables/Disables")],
        [ImportSettingsPresenter.InputBreakerSensing, qsTr("Breaker Status Sensing")]
    ]
}
