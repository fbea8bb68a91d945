import QtQuick 2.4

// The base of every screen of the screen area. Screens and their panels
// reset their editing state on resetScreen(), which comes when the screen
// is completed and each time it becomes visible again.
Item {
    id: screen

    signal resetScreen()

    Component.onCompleted: resetScreen()
    onVisibleChanged: if (visible) resetScreen()
}
