import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import "../Panels"

// Stands for a screen whose file the module does not ship yet, so that the
// screen manager can show every supported screen.
PanelScreen {
    id: screen

    property string screenName

    primaryPanel: Component {
        BasePanel {
            title: screen.screenName.toUpperCase()
            TextCustom {
                objectName: "placeholderText"
                anchors.centerIn: parent
                text: qsTr("%1 is not available.").arg(screen.screenName) + Presentation.translationToken
                color: Skin.body.text.fontColor
                font.pixelSize: Skin.body.text.fontSize
                font.family: Skin.body.text.fontName
            }
        }
    }
}
