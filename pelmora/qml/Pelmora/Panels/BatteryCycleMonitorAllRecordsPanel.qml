import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// Every record of the battery cycle monitor. A service user may clear them.
BasePanel {
    id: panel

    property var presenter: Presentation.batteryReadings
    readonly property alias table: table
    readonly property alias clearButton: clearButton
    property QtObject question: null

    signal exportClicked()
    signal closeClicked()

    function askClear() {
        var host = typeof flyoutFog !== "undefined" && flyoutFog ? flyoutFog : panel
        question = questionComponent.createObject(host, {
            title: qsTr("Battery cycle monitor") + Presentation.translationToken,
            text: qsTr("Are you sure you want to clear the battery cycle monitor log?") + Presentation.translationToken,
            buttonModel: [{ name: qsTr("Cancel") + Presentation.translationToken },
                          { name: qsTr("Clear") + Presentation.translationToken, ActivePath: true,
                            callback: function() {
                                if (panel.presenter) panel.presenter.clearBatteryCycleAllRecordsModel()
                            } }]
        })
    }

    title: qsTr("BATTERY CYCLE MONITOR - ALL RECORDS") + Presentation.translationToken
    subHeaderComponent: Component {
        PanelButton {
            objectName: "exportButton"
            width: 100
            height: Skin.body.panel.header.buttonSize
            text: qsTr("Export") + Presentation.translationToken
            visible: Presentation.shell.exportSupported
            onClicked: panel.exportClicked()
        }
    }

    Component {
        id: questionComponent
        MessageBox {}
    }

    TableGrid {
        id: table
        objectName: "allRecordsTable"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        anchors.margins: Skin.body.panel.padding
        model: panel.presenter ? panel.presenter.batteryCycleAllRecordsModel : null
        sectionSizes: [210, 160, 100, 100, -1]
        sortingEnabled: false
        currentIndex: -1
    }
    Row {
        id: footer
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Skin.body.panel.padding
        height: Skin.body.panel.header.buttonSize
        spacing: 10
        PanelButton {
            id: clearButton
            objectName: "clearButton"
            width: 70
            height: parent.height
            visible: Presentation.shell.userRole === IShellPresenter.ServiceRole
            text: qsTr("Clear") + Presentation.translationToken
            onClicked: panel.askClear()
        }
        PanelButton {
            objectName: "closeButton"
            width: 70
            height: parent.height
            skin: Skin.body.activePanelButton
            text: qsTr("Close") + Presentation.translationToken
            onClicked: panel.closeClicked()
        }
    }
}
