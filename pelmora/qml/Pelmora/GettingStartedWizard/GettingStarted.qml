import QtQuick 2.4

// Placeholder of the getting-started wizard; the wizard's own file replaces
// it. The entry file reacts to its three signals.
Item {
    id: wizard

    signal skipped()
    signal done()
    signal importConfig()
}
