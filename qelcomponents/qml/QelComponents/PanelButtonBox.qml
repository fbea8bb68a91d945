import QtQuick 2.4
import QelSkin 1.0

// A row of buttons (its children) with padding around and spacing between.
Item {
    id: box

    property var skin: Skin.body.panelButtonBox
    property real padding: skin.padding
    property real spacing: skin.spacing
    default property alias buttons: row.data

    implicitWidth: row.implicitWidth + 2 * padding
    implicitHeight: row.implicitHeight + 2 * padding

    Row {
        id: row
        anchors.centerIn: parent
        spacing: box.spacing
    }
}
