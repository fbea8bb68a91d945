// The clock settings as an administrator sees them:
//   xvfb-run -a build/release/bin/qml_screenshot pelmora/qml/tests/screenshots/DateAndTime.qml datetime.png
import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

Rectangle {
    width: Skin.body.width
    height: Skin.body.height
    color: Skin.body.color

    Component.onCompleted: {
        Presentation.shell.setUserRole(IShellPresenter.AdminRole)
        Settings.presetSetting(ISettings.TimeZone, "Europe/Berlin")
        loader.active = true
    }
    Loader {
        id: loader
        anchors.fill: parent
        active: false
        sourceComponent: DateAndTimeSettingsScreen {}
    }
    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
        z: 99
    }
}
