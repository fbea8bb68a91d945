// The display settings as an administrator sees them:
//   xvfb-run -a build/release/bin/qml_screenshot pelmora/qml/tests/screenshots/Display.qml display.png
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
        loader.active = true
    }
    Loader {
        id: loader
        anchors.fill: parent
        active: false
        sourceComponent: DisplaySettingsScreen {}
    }
    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
        z: 99
    }
}
