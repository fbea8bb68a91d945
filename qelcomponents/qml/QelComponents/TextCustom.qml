import QtQuick 2.4

// The one text item of the module, so that text rendering is set in one place.
// Texts are drawn as they are: names, folders and file names come from
// outside, and markup in them is shown, never obeyed. An item whose own
// text is markup sets its format itself.
Text {
    textFormat: Text.PlainText
}
