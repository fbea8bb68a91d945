import QtQuick 2.4
import QelSkin 1.0
import Pelmora 1.0

// The icon of the unit's operation mode on a half-transparent square; no
// icon without a mode.
Rectangle {
    id: indicator

    readonly property int mode: Presentation.shell.operationMode
    readonly property string image: {
        var skin = Skin.header.operationMode
        switch (mode) {
        case IShellPresenter.DefaultMode: return skin.normal
        case IShellPresenter.EcoMode: return skin.eco
        case IShellPresenter.EnhancedEnergySavingMode: return skin.enhanced
        case IShellPresenter.FrequencyConverterMode: return skin.frequency
        case IShellPresenter.RegenerationMode: return skin.regeneration
        case IShellPresenter.ServiceMode: return skin.service
        default: return ""
        }
    }

    width: Skin.header.operationMode.size
    height: Skin.header.operationMode.size
    color: "#80ffffff"

    Image {
        objectName: "modeImage"
        anchors.fill: parent
        anchors.margins: 4
        fillMode: Image.PreserveAspectFit
        visible: indicator.image !== ""
        source: Skin.imagePath(indicator.image)
    }
}
