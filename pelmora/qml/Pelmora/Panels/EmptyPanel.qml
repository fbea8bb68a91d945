import QtQuick 2.4

// A panel position that shows nothing but the frame.
BasePanel {
}
