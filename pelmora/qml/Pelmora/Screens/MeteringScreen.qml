import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import "../Panels"

// The metering screen. With system metering: the meter list alone, whose
// sub-meters fly out over the screen with the details on top. Without: the
// meter list and a second panel with the selected meter's graph, or the
// date range settings while the list's last entry is selected.
PanelScreen {
    id: screen

    property var presenter: Presentation.meterings
    property bool systemMetering: typeof supportedComponents !== "undefined" && supportedComponents !== null
                                  && supportedComponents.systemMetering === true
    property Item subPanel: null
    property Item detailsPanel: null
    readonly property Item meteringPanel: primaryPanelItem

    function showSettings() {
        if (!systemMetering)
            secondPanel = dateRangeComponent
    }
    function closeSettings() {
        if (!systemMetering && secondPanel !== graphComponent)
            secondPanel = graphComponent
    }
    function openExport(all) {
        if (presenter)
            presenter.setExportAll(all)
        rightOverlayPanel = exportComponent
    }
    // The graph's own table, whatever an earlier "Export All" left set.
    function openGraphExport() {
        if (presenter)
            presenter.setExportAll(false)
        secondPanel = graphExportComponent
    }
    function closeExport() {
        rightOverlayPanel = undefined
    }
    function openSubPanel() {
        if (subPanel)
            return
        subPanel = subComponent.createObject(flyoutFog)
    }
    function openDetailsPanel() {
        if (detailsPanel)
            return
        detailsPanel = detailsComponent.createObject(flyoutFog)
    }

    panelCount: systemMetering ? 1 : 2
    primaryPanel: meteringComponent
    secondPanel: systemMetering ? undefined : graphComponent
    onResetScreen: {
        closeExport()
        closeSettings()
    }

    Component {
        id: meteringComponent
        MeteringPanel {
            objectName: "meteringPanel"
            presenter: screen.presenter
            systemMetering: screen.systemMetering
            onExportClicked: screen.openExport(false)
            onExportAllClicked: screen.openExport(true)
            onSettingsRequest: screen.showSettings()
            onSettingsClose: screen.closeSettings()
            onSubPanelRequested: screen.openSubPanel()
            onDetailsRequested: screen.openDetailsPanel()
        }
    }
    Component {
        id: graphComponent
        MeteringGraphicalPanel {
            objectName: "graphPanel"
            presenter: screen.presenter
            onShowExportFile: screen.openGraphExport()
        }
    }
    Component {
        id: dateRangeComponent
        DateRangeSettingsPanel {
            objectName: "dateRangePanel"
            presenter: screen.presenter
        }
    }
    Component {
        id: exportComponent
        ExportFilePanel {
            objectName: "exportPanel"
            presenter: screen.presenter
            onCancelClicked: screen.closeExport()
            onSaveClicked: screen.closeExport()
        }
    }
    Component {
        id: graphExportComponent
        ExportFilePanel {
            presenter: screen.presenter
            onCancelClicked: screen.secondPanel = graphComponent
            onSaveClicked: screen.secondPanel = graphComponent
        }
    }
    Component {
        id: subComponent
        MeteringSubPanel {
            objectName: "meteringSubPanel"
            readonly property real topMargin: Skin.body.messageBox.anchors.topMargin + Skin.body.panel.padding
            x: Skin.body.panel.padding
            y: topMargin
            width: flyoutFog.width - 2 * Skin.body.panel.padding
            height: flyoutFog.height - topMargin - Skin.body.panel.padding
            presenter: screen.presenter
            onClose: screen.subPanel = null
        }
    }
    Component {
        id: detailsComponent
        MeteringDetailsPanel {
            objectName: "meteringDetailsPanel"
            x: Skin.body.panel.padding
            y: Skin.body.panel.padding
            width: flyoutFog.width - 2 * Skin.body.panel.padding
            height: flyoutFog.height - 2 * Skin.body.panel.padding
            presenter: screen.presenter
            onClosed: {
                screen.detailsPanel = null
                if (screen.presenter)
                    screen.presenter.selectedMetering = -1
            }
        }
    }
}
