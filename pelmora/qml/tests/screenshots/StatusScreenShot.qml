// The status screen: the status panel beside two panels of other areas (placeholders here):
//   xvfb-run -a build/release/bin/qml_screenshot pelmora/qml/tests/screenshots/StatusScreenShot.qml status.png
import QtQuick 2.4

StatusScene {
    state_: "status"
}
