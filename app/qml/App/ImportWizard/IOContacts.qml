import QtQuick 2.4
import App 1.0

// The import groups of the input and output contacts.
ImportGroupPage {
    groups: [
        [ImportSettingsPresenter.IOInput, qsTr("Input")],
        [ImportSettingsPresenter.IOOutput, qsTr("Output")],
        [ImportSettingsPresenter.IOInternal, qsTr("Internal")]
    ]
}
