// The screen saver's card:
//   xvfb-run -a build/release/bin/qml_screenshot pelmora/qml/tests/screenshots/StatusIdleScreen.qml idle.png
import QtQuick 2.4

StatusScene {
    state_: "idle"
}
