import QtQuick 2.4
import App 1.0

// The import groups of the display.
ImportGroupPage {
    groups: [
        [ImportSettingsPresenter.DisplayPanelLayout, qsTr("Panel Layout")],
        [ImportSettingsPresenter.DisplayProperties, qsTr("Properties")],
        [ImportSettingsPresenter.DisplayDateTime, qsTr("Date & Time")],
        [ImportSettingsPresenter.DisplayFormats, qsTr("Formats")],
        [ImportSettingsPresenter.DisplayCustomLabels, qsTr("Custom Labels")],
        [ImportSettingsPresenter.DisplayTechSupport, qsTr("Technical Support")]
    ]
}
