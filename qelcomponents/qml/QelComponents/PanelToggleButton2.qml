import QtQuick 2.4

// A PanelButton2 that keeps its selected look while toggled.
PanelButton2 {
    property bool toggled: false

    showSelected: pressed || toggled
}
