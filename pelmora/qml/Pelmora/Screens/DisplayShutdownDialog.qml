import QtQuick 2.4

// Placeholder of the dialog shown while the display shuts down; the screen's
// own file replaces it.
Item {
    id: dialog
}
