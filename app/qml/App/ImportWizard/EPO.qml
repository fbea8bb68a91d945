import QtQuick 2.4
import App 1.0

// The import groups of the emergency power off.
ImportGroupPage {
    groups: [
        [ImportSettingsPresenter.SystemEPOInstalled, qsTr("EPO Installed")],
        [ImportSettingsPresenter.SystemEPOEnabled, qsTr("LEPO/REPO Enabled")]
    ]
}
