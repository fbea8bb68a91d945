// The frame, Setup tab with the settings export panel:
//   xvfb-run -a build/release/bin/qml_screenshot pelmora/qml/tests/screenshots/ShellExport.qml export.png
// (all four: cmake --build build/release --target shell_screenshots)
import QtQuick 2.4

ShellScene {
    state_: "export"
}
