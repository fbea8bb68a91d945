import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0

// The keyboard of a text field (letters) and of an address field (numeric):
//   xvfb-run -a build/release/bin/qml_screenshot qelcomponents/tests/screenshots/KeyboardInput.qml keyboard.png 1024 768
Rectangle {
    width: 1024
    height: 768
    color: Skin.body.color

    LineEdit {
        id: name
        x: 20
        y: 20
        title: "Unit name"
        caption: "Name shown on the status screen"
        text: "PDU-East"
        nextField: address
    }
    LineEdit {
        id: address
        x: 240
        y: 20
        title: "Address"
        type: "ipv4"
        text: "10.0.0.17"
    }
    FlyoutFog {
        id: flyoutFog
    }
    Component.onCompleted: name.openKeyboard()
}
