import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The picture of the output current and voltage waveform, scaled to fit.
BasePanel {
    id: panel

    property var presenter: Presentation.output

    signal exportClicked()

    title: qsTr("OUTPUT CURRENT AND VOLTAGE WAVEFORM") + Presentation.translationToken
    subHeaderComponent: Component {
        PanelButton {
            objectName: "exportButton"
            height: Skin.body.panel.header.buttonSize
            visible: Presentation.shell.exportSupported
            text: qsTr("Export") + Presentation.translationToken
            onClicked: panel.exportClicked()
        }
    }

    Image {
        objectName: "waveform"
        anchors.fill: parent
        anchors.margins: 5
        fillMode: Image.PreserveAspectFit
        source: panel.presenter ? panel.presenter.currentVoltageGraphImage : ""
        cache: false
    }
}
