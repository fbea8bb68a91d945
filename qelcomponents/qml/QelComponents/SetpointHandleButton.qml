import QtQuick 2.4
import QelSkin 1.0

// A plus or minus button of the setpoint handle.
Image {
    id: button

    signal clicked()

    function show() {
        visible = true
        opacity = 1
    }
    function hide() {
        opacity = 0
    }

    rotation: 90
    opacity: 0
    visible: false
    onOpacityChanged: if (opacity === 0) visible = false
    Behavior on opacity { NumberAnimation { duration: Skin.body.aveRoomTemp.fadeDuration } }

    MouseArea {
        anchors.fill: parent
        enabled: button.visible
        onClicked: button.clicked()
    }
}
