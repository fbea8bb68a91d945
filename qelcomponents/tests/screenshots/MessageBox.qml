import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0

// A question in the pop-up layer:
//   xvfb-run -a build/release/bin/qml_screenshot qelcomponents/tests/screenshots/MessageBox.qml message.png 1024 600
Rectangle {
    width: 1024
    height: 600
    color: Skin.body.color

    TextCustom {
        x: 20
        y: 20
        text: "The screen below the message"
        color: Skin.body.text.fontColor
        font.pixelSize: 24
    }
    FlyoutFog {
        id: flyoutFog
    }
    Component {
        id: box
        MessageBox {
            title: "Save configuration"
            text: "The board configuration has changed. Save it to the unit now?"
            extraText: "Unsaved changes are lost when the editor closes."
            icon: Skin.imagePath("Info.png")
            buttonModel: [{ name: "Cancel" }, { name: "Save", ActivePath: true }]
        }
    }
    Component.onCompleted: box.createObject(flyoutFog)
}
