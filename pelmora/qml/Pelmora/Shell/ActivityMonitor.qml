import QtQuick 2.4
import Pelmora 1.0

// Placeholder of the layer that watches for activity; the shell's own file
// replaces it. While the backlight is off it takes the touch that wakes the
// display, so nothing below it reacts.
Item {
    id: monitor

    MouseArea {
        objectName: "wakeArea"
        anchors.fill: parent
        enabled: Presentation.shell.backlightOff
    }
}
