// The status screen's four panels, the narrow Events panel in edit mode:
//   xvfb-run -a build/release/bin/qml_screenshot pelmora/qml/tests/screenshots/StatusEditMode.qml edit.png
import QtQuick 2.4

StatusScene {
    state_: "edit"
}
