import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0

// A button that must be clicked twice: the first click arms it, a second
// click within the skin's interval triggers it; left alone it disarms.
Item {
    id: protectedButton

    property bool armed: false
    property string unarmedText
    property string armedText
    property url unarmedIcon: ""
    property url armedIcon: ""
    readonly property alias button: button

    signal triggered()

    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight
    state: armed ? "Armed" : ""

    states: State {
        name: "Armed"
        PropertyChanges {
            target: button
            text: protectedButton.armedText
            icon: protectedButton.armedIcon
            backgroundColor: Skin.body.protectedButton.background
        }
    }

    PanelButton {
        id: button
        objectName: "button"
        anchors.fill: parent
        text: protectedButton.unarmedText
        icon: protectedButton.unarmedIcon
        onClicked: {
            if (protectedButton.armed) {
                protectedButton.armed = false
                protectedButton.triggered()
            } else {
                protectedButton.armed = true
            }
        }
    }
    Timer {
        objectName: "disarmTimer"
        interval: Skin.body.protectedButton.interval
        running: protectedButton.armed
        onTriggered: protectedButton.armed = false
    }
}
