// The dial control setup beside the view-only status panel:
//   xvfb-run -a build/release/bin/qml_screenshot pelmora/qml/tests/screenshots/StatusDialSetup.qml dial.png
import QtQuick 2.4

StatusScene {
    state_: "dial"
}
