import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import "../Screens"

// The unit operations as a list, with the unit's power in the header: a
// two-step "Turn Unit Off" while the unit is on, "Turn Unit On" otherwise.
// Powering off asks once more with a countdown; only its "Power Off"
// powers off.
BasePanel {
    id: panel

    property var presenter: Presentation.unitOperations
    property var shell: Presentation.shell
    readonly property alias shutdownDialog: shutdownDialog

    title: qsTr("UNIT OPERATIONS") + Presentation.translationToken
    subHeaderComponent: Component {
        Row {
            spacing: Skin.body.panel.padding
            ProtectedButton {
                objectName: "turnOffButton"
                width: 140
                height: Skin.body.panel.header.buttonSize
                visible: panel.shell ? panel.shell.isPowerOn === true : false
                unarmedText: qsTr("Turn Unit Off") + Presentation.translationToken
                armedText: qsTr("Turn Unit Off?") + Presentation.translationToken
                onTriggered: shutdownDialog.visible = true
            }
            PanelButton {
                objectName: "turnOnButton"
                width: 140
                height: Skin.body.panel.header.buttonSize
                visible: panel.shell ? panel.shell.isPowerOn !== true : false
                text: qsTr("Turn Unit On") + Presentation.translationToken
                onClicked: panel.shell.requestPowerOn()
            }
        }
    }
    onResetPanel: {
        table.currentIndex = 0
        if (presenter)
            presenter.selectedOperation = 0
    }

    TableGrid {
        id: table
        objectName: "listTable"
        anchors.fill: parent
        anchors.margins: 5
        model: panel.presenter ? panel.presenter.operationListModel : null
        headerHeight: 0
        sectionSizes: [-1]
        sortingEnabled: false
        currentIndex: 0
        delegate: TableDelegate {
            onClicked: if (panel.presenter) panel.presenter.selectedOperation = rowIndex
        }
    }
    ShutdownDialog {
        id: shutdownDialog
        objectName: "shutdownDialog"
        z: 10
        shutdownText: qsTr("Powering off unit in %1") + Presentation.translationToken
        onShutdownOccured: panel.shell.requestPowerOff()
    }
}
