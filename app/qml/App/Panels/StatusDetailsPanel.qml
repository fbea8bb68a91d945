import QtQuick 2.0
import QtQuick.Controls 1.2 as Controls
import QtQuick.Layouts 1.1
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import "qrc:/App/AddBreakerWizard"

// The details of the board and item selected on the status screen: a
// summary of a panel board's load while its mains is selected, the meter
// table, the events and the configuration.
TabbedPanel {
    id: panel

    readonly property var status: Presentation.statusPresenter
    property int lastBoard: -1
    // A holder that sizes the panel itself turns this off.
    property bool autoWidth: true

    signal closeDetails()

    function hasSummary() {
        return tabView.count >= 4
    }
    // Adds the summary in front for a panel board's mains, removes it for
    // anything else.
    function updateTabs() {
        if (!status)
            return
        var board = status.selectedBoard
        var oneLine = Presentation.oneLine
        var panelBoard = oneLine && typeof oneLine.isPanelBoard === "function" && oneLine.isPanelBoard(board)
        if (panelBoard && Number(status.selectedItem) === 0 && tabView.count <= 3) {
            var tab = tabView.insertTab(0, qsTr("Summary"), summaryComponent)
            tab.active = true
            if (board !== lastBoard)
                tabView.currentIndex = 0
        } else if (!(panelBoard && Number(status.selectedItem) === 0) && tabView.count >= 4) {
            tabView.removeTab(0)
        }
        lastBoard = board
    }

    title: status ? status.statusDetailsPanelTitle : ""
    headerVisible: isOverlay
    configureButtonVisible: false
    closeButtonVisible: false
    grabberVisible: false
    grabberEnabled: false
    anchors.top: parent ? parent.top : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    tabViewStyle: TabViewStyle { underlineSelectedTabText: false }
    subHeaderComponent: Component {
        PanelButton {
            objectName: "closeDetailsButton"
            width: Skin.body.closePanelButton.width
            height: Skin.body.closePanelButton.height
            skin: Skin.body.closePanelButton
            color: "transparent"
            visible: panel.isOverlay
            icon: Skin.imagePath(Skin.body.statusPanel.closeIcon)
            onClicked: panel.closeDetails()
        }
    }

    Component.onCompleted: {
        var oneLine = Presentation.oneLine
        var xfmrs = oneLine && oneLine.xfmrList ? oneLine.xfmrList.length : 0
        var panels = oneLine && oneLine.panelList ? oneLine.panelList.length : 0
        if (autoWidth)
            width = xfmrs > 0 || panels > 0 ? 390 : 518
        tabTimer.restart()
    }

    Connections {
        target: panel.status
        function onSelectedBoardChanged() { tabTimer.restart() }
        function onSelectedItemChanged() { tabTimer.restart() }
    }
    // The tab view takes no tabs while it is being built.
    Timer {
        id: tabTimer
        interval: 1
        onTriggered: panel.updateTabs()
    }
    Component {
        id: summaryComponent
        CurrentLoadPanel {
            objectName: "summary"
            headerVisible: false
            hideTotalLoadBar: true
        }
    }

    Controls.Tab {
        title: qsTr("Meter Data") + Presentation.translationToken
        MeterTab { objectName: "meterTab" }
    }
    Controls.Tab {
        title: qsTr("Events") + Presentation.translationToken
        EventsTab { objectName: "eventsTab" }
    }
    Controls.Tab {
        title: qsTr("Configuration") + Presentation.translationToken
        ConfigurationTab { objectName: "configurationTab" }
    }
}
