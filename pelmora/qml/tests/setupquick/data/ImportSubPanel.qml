import QtQuick 2.4

// A mode's own import panel: it only shows the file it was handed.
Item {
    property string importFile
    signal cancel()
}
