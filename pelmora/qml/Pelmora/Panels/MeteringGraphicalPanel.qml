import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The selected meter's graph, named by the meter list's first column.
BasePanel {
    id: panel

    property var presenter: Presentation.meterings

    signal showExportFile()

    function meterName() {
        var model = presenter ? presenter.meteringListModel : null
        if (!model || presenter.selectedMetering < 0)
            return ""
        var text = model.data(model.index(presenter.selectedMetering, 0))
        return text === undefined || text === null ? "" : String(text)
    }

    title: meterName() + Presentation.translationToken
    subHeaderComponent: Component {
        PanelButton {
            objectName: "graphExportButton"
            width: 90
            height: Skin.body.panel.header.buttonSize
            visible: Presentation.shell.exportSupported
            text: qsTr("Export") + Presentation.translationToken
            onClicked: panel.showExportFile()
        }
    }
    Connections {
        target: panel.presenter
        function onSelectedMeteringChanged() { panel.title = Qt.binding(function() {
            return panel.meterName() + Presentation.translationToken }) }
    }

    Image {
        objectName: "graphImage"
        anchors.fill: parent
        anchors.margins: Skin.body.panel.padding
        fillMode: Image.PreserveAspectFit
        source: panel.presenter ? panel.presenter.selectedMeteringGraphImage : ""
    }
}
