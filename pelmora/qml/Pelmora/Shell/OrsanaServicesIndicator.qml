import QtQuick 2.4
import QelSkin 1.0
import Pelmora 1.0

// The remote-service link as an image: none while unsupported, else on or
// off. Each state entered is announced with its value.
Item {
    id: indicator

    readonly property int orsanaState: Presentation.shell ? Presentation.shell.orsanaServicesState : 0
    readonly property alias image: image

    signal stateIndicatorChanged(int state)

    width: image.status === Image.Ready ? image.sourceSize.width - 5 : 0
    height: image.status === Image.Ready ? image.sourceSize.height : 0

    onOrsanaStateChanged: stateIndicatorChanged(orsanaState)
    Component.onCompleted: stateIndicatorChanged(orsanaState)

    Image {
        id: image
        objectName: "indicatorImage"
        anchors.fill: parent
        source: indicator.orsanaState === IShellPresenter.OrsanaServicesOn
                ? Skin.imagePath(Skin.header.orsanaServicesIndicator.on)
                : indicator.orsanaState === IShellPresenter.OrsanaServicesOff
                  ? Skin.imagePath(Skin.header.orsanaServicesIndicator.off) : ""
    }
}
