// A one-line diagram of the module's building blocks:
//   xvfb-run -a build/release/bin/qml_screenshot pelmora/qml/tests/screenshots/OneLineDiagram.qml oneline.png 640 480
import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

Rectangle {
    width: 640
    height: 480
    color: Skin.body.color

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
        z: 99
    }

    OneLineScene {
        id: scene
        width: 640
        height: 400

        Input { id: input1; x: 150; y: 20; labelText: "Input 1"; oneLineId: "Input 1" }
        Input { id: input2; x: 442; y: 20; labelText: "Input 2"; oneLineId: "Input 2"; itemState: IOneLinePresenter.Warning }
        Breaker { id: breaker1; x: 162; y: 100; orientation: Qt.Vertical }
        Breaker { id: breaker2; x: 454; y: 100; orientation: Qt.Vertical; isOpen: true }
        Module { id: module; x: 290; y: 170; oneLineId: "PDU"; labelText: "Unit 1" }
        Box { id: panelA; x: 40; y: 300; oneLineId: "Panel A"; itemState: IOneLinePresenter.Normal }
        Box { id: panelB; x: 255; y: 300; oneLineId: "Panel B"; itemState: IOneLinePresenter.Critical; selected: true }
        Box { id: subfeed; x: 460; y: 300; oneLineId: "Subfeed 1"; itemState: IOneLinePresenter.UnknownState }
        Output { id: output; x: 560; y: 176; itemState: IOneLinePresenter.Critical }
        Elbow { centerX: 320; centerY: 260; flowState: IOneLinePresenter.NormalPowerFlow }

        // Input 1 down through its breaker, then right into the module: a
        // down-then-right corner.
        PowerLine {
            state: IOneLinePresenter.NormalPowerFlow
            powerFlow: true
            onUpdatePoints: points = [getAttachment(input1, IOneLinePresenter.Bottom),
                                      getAttachment(breaker1, IOneLinePresenter.Top)]
        }
        PowerLine {
            state: IOneLinePresenter.NormalPowerFlow
            powerFlow: true
            onUpdatePoints: {
                var start = getAttachment(breaker1, IOneLinePresenter.Bottom)
                var end = getAttachment(module, IOneLinePresenter.Left)
                points = [start, Qt.point(start.x, end.y), end]
            }
        }
        // Input 2 (breaker open): high above the breaker, unknown below it,
        // down, left and down into the module's top.
        PowerLine {
            state: IOneLinePresenter.HighPowerFlow
            powerFlow: true
            forwardFlow: false
            onUpdatePoints: points = [getAttachment(input2, IOneLinePresenter.Bottom),
                                      getAttachment(breaker2, IOneLinePresenter.Top)]
        }
        PowerLine {
            state: IOneLinePresenter.UnknownPowerFlow
            onUpdatePoints: {
                var start = getAttachment(breaker2, IOneLinePresenter.Bottom)
                var end = getAttachment(module, IOneLinePresenter.Top)
                points = [start, Qt.point(start.x, 145), Qt.point(end.x, 145), end]
            }
        }
        // The module's trunk down to the elbow, then out to the three boxes:
        // leftwards-then-down and rightwards-then-down corners.
        PowerLine {
            state: IOneLinePresenter.NormalPowerFlow
            powerFlow: true
            onUpdatePoints: points = [getAttachment(module, IOneLinePresenter.Bottom), Qt.point(320, 260)]
        }
        PowerLine {
            state: IOneLinePresenter.LowPowerFlow
            powerFlow: true
            onUpdatePoints: points = [Qt.point(320, 260), Qt.point(105, 260),
                                      getAttachment(panelA, IOneLinePresenter.Top)]
        }
        PowerLine {
            state: IOneLinePresenter.HighPowerFlow
            onUpdatePoints: points = [Qt.point(320, 260), Qt.point(320, 300)]
        }
        PowerLine {
            state: IOneLinePresenter.NormalPowerFlow
            powerFlow: true
            onUpdatePoints: points = [Qt.point(320, 260), Qt.point(525, 260),
                                      getAttachment(subfeed, IOneLinePresenter.Top)]
        }
        // Out to the output, flow running backwards.
        PowerLine {
            state: IOneLinePresenter.HighPowerFlow
            powerFlow: true
            forwardFlow: false
            onUpdatePoints: points = [getAttachment(module, IOneLinePresenter.Right),
                                      getAttachment(output, IOneLinePresenter.Left)]
        }
    }

    Legend {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        width: parent.width
        state: "Expanded"
    }
}
