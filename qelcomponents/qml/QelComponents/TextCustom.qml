import QtQuick 2.4

// The one text item of the module, so that text rendering is set in one place.
Text {
}
