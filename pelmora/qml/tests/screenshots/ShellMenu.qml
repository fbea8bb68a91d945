// The frame, Status tab with the main menu open:
//   xvfb-run -a build/release/bin/qml_screenshot pelmora/qml/tests/screenshots/ShellMenu.qml menu.png
// (all four: cmake --build build/release --target shell_screenshots)
import QtQuick 2.4

ShellScene {
    state_: "menu"
}
