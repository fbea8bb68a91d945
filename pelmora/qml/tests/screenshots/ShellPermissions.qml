// The frame, Setup tab: the PIN management screen, a PIN being edited:
//   xvfb-run -a build/release/bin/qml_screenshot pelmora/qml/tests/screenshots/ShellPermissions.qml permissions.png
// (all four: cmake --build build/release --target shell_screenshots)
import QtQuick 2.4

ShellScene {
    state_: "permissions"
}
