import QtQuick 2.4
import QelComponents 1.0
import Pelmora 1.0
import "../Panels"

// Setup of the health gauge or health bar on the left, the status panel
// it shapes on the right; a press on the gauge opens the matching section.
PanelScreen {
    id: screen

    property var presenter: Presentation.statusScreen
    readonly property bool barSetup: Presentation.shell.isSupportedComponent(IShellPresenter.HealthBarComponent)

    signal topPressed()
    signal bottomPressed()
    signal centerPressed()

    panelCount: 2
    primaryPanel: barSetup ? barComponent : dialComponent
    secondPanel: Component {
        StatusPanel {
            configure: true
            viewOnly: true
            onTopPressed: screen.topPressed()
            onBottomPressed: screen.bottomPressed()
            onCenterPressed: screen.centerPressed()
        }
    }

    onTopPressed: if (primaryPanelItem) primaryPanelItem.expandTop()
    onBottomPressed: if (primaryPanelItem) primaryPanelItem.expandBottom()
    onCenterPressed: {
        if (primaryPanelItem && typeof primaryPanelItem.expandCenter === "function")
            primaryPanelItem.expandCenter()
    }

    Component {
        id: dialComponent
        DialControlSetupPanel {}
    }
    Component {
        id: barComponent
        BarControlSetupPanel {}
    }
}
