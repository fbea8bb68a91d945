import QtQuick 2.4

// Placeholder of the frame of the user interface (tabs, screens, header,
// footer); the shell's own file replaces it.
Item {
    id: shell
}
