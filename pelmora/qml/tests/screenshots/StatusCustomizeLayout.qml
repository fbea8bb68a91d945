// The layout editor while a copy of the first view is edited:
//   xvfb-run -a build/release/bin/qml_screenshot pelmora/qml/tests/screenshots/StatusCustomizeLayout.qml layout.png
import QtQuick 2.4

StatusScene {
    state_: "layout"
}
