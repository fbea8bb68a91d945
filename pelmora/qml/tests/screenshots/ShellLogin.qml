// The frame, with the login screen over it:
//   xvfb-run -a build/release/bin/qml_screenshot pelmora/qml/tests/screenshots/ShellLogin.qml login.png
// (all four: cmake --build build/release --target shell_screenshots)
import QtQuick 2.4

ShellScene {
    state_: "login"
}
