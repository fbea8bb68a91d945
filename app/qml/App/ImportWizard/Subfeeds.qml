import QtQuick 2.4
import App 1.0

// The import groups of the subfeed modules.
ImportGroupPage {
    groups: [
        [ImportSettingsPresenter.SubfeedBreakerConfig, qsTr("Breaker Configuration")],
        [ImportSettingsPresenter.SubfeedLabels, qsTr("Labels")],
        [ImportSettingsPresenter.SubfeedEventThresholds, qsTr("Event Thresholds and Detect Delay")],
        [ImportSettingsPresenter.SubfeedEventEnables, qsTr("Event Enables/Disables")],
        [ImportSettingsPresenter.SubfeedCTConfig, qsTr("CT Configuration")],
        [ImportSettingsPresenter.SubfeedBreakerSensing, qsTr("Breaker Status Sensing")]
    ]
}
