import QtQuick 2.4

// The main keyboard: the active layout of the keyboard plug-in.
Keyboard {
    layout: maliit_layout
    eventHandler: maliit_event_handler
}
