import QtQuick 2.4

// The extra keys of a held key, shown while the plug-in says so.
Keyboard {
    layout: maliit_extended_layout
    eventHandler: maliit_extended_event_handler
    visible: maliit_extended_layout.visible
}
