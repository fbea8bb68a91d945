import QtQuick 2.4

// A page of the state-based wizard test; the frame hands itself over.
Item {
    property var panel: null
}
