import QtQuick 2.4
import Pelmora 1.0
import "../Panels"

// The service-mode operations on the left, the chosen operation's panel on
// the right under the operation's title, made again whenever the
// operation's panel changes.
PanelScreen {
    id: screen

    property var presenter: Presentation.service

    panelCount: 2
    primaryPanel: Component { ServicePanel { presenter: screen.presenter } }
    secondPanel: presenter && String(presenter.item) !== "" ? operationComponent : ""
    onResetScreen: if (primaryPanelItem) primaryPanelItem.resetPanel()

    // The operation's own panel has no frame: it is shown in this one.
    Component {
        id: operationComponent
        BasePanel {
            objectName: "operationPanel"
            title: (screen.presenter ? screen.presenter.title : "") + Presentation.translationToken
            Loader {
                objectName: "operationLoader"
                anchors.fill: parent
                source: screen.presenter ? screen.presenter.item : ""
            }
        }
    }
}
