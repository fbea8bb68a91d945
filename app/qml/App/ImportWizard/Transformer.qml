import QtQuick 2.4
import App 1.0

// The import groups of the transformers.
ImportGroupPage {
    groups: [
        [ImportSettingsPresenter.XfmrKvaRating, qsTr("kVA Rating")],
        [ImportSettingsPresenter.XfmrConfig, qsTr("Configuration")],
        [ImportSettingsPresenter.XfmrEventThresholds, qsTr("Event Thresholds and Detect Delay")],
        [ImportSettingsPresenter.XfmrEventEnables, qsTr("Event Enables/Disables")],
        [ImportSettingsPresenter.XfmrCTConfig, qsTr("CT Configurations")]
    ]
}
