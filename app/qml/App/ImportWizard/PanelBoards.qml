import QtQuick 2.4
import App 1.0

// The import groups of the panelboards.
ImportGroupPage {
    groups: [
        [ImportSettingsPresenter.PanelBreakerConfig, qsTr("Breaker Configuration")],
        [ImportSettingsPresenter.PanelLabels, qsTr("Labels")],
        [ImportSettingsPresenter.PanelEventThresholds, qsTr("Event Thresholds and Detect Delay")],
        [ImportSettingsPresenter.PanelEventEnables, qsTr("Event Enables/Disables")],
        [ImportSettingsPresenter.PanelCTConfig, qsTr("CT Configuration")],
        [ImportSettingsPresenter.PanelBreakerSensing, qsTr("Breaker Status Sensing")]
    ]
}
