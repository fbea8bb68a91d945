import QtQuick 2.4

// Placeholder of the dialog shown while communications are unavailable; the
// screen's own file replaces it.
Item {
    id: dialog
}
