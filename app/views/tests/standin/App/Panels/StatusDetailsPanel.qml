import QtQuick 2.4

// Stands in for the program's status details panel in the metering tests.
Rectangle {
    property bool isOverlay: false
    signal closeDetails()
    objectName: "statusDetailsStandIn"
    color: "#1E2A33"
    Text {
        anchors.centerIn: parent
        color: "white"
        text: "Status details"
    }
}
