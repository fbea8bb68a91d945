import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// Who logged in and out, and what they did. Administrators see the button
// row; only a service user may clear the log.
BasePanel {
    id: panel

    property var presenter: Presentation.auditLog
    property bool buttonsHidden: false
    readonly property int role: Presentation.shell ? Presentation.shell.userRole : IShellPresenter.ObserverRole
    readonly property alias table: table
    readonly property alias buttonRow: buttonRow
    readonly property alias clearButton: clearButton
    property QtObject question: null

    signal exportClicked()

    function contentWidth() {
        var sizes = presenter ? presenter.sectionSizes : []
        var sum = 0
        for (var i = 0; i < sizes.length; ++i)
            sum += Math.max(0, sizes[i])
        return Math.max(sum, flickable.width)
    }
    function askClear() {
        var host = typeof flyoutFog !== "undefined" && flyoutFog ? flyoutFog : panel
        question = questionComponent.createObject(host, {
            title: qsTr("Audit Log") + Presentation.translationToken,
            text: qsTr("Are you sure you want to clear audit log?") + Presentation.translationToken,
            buttonModel: [{ name: qsTr("Cancel") + Presentation.translationToken },
                          { name: qsTr("Clear") + Presentation.translationToken, ActivePath: true,
                            callback: function() { if (panel.presenter) panel.presenter.clear() } }]
        })
    }

    title: qsTr("AUDIT LOG") + Presentation.translationToken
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

    onPresenterChanged: if (presenter) presenter.sectionSizes = [50, 200, 100, -1]
    Component.onCompleted: if (presenter) presenter.sectionSizes = [50, 200, 100, -1]
    onResetPanel: table.currentIndex = -1

    Component {
        id: questionComponent
        MessageBox {}
    }

    Flickable {
        id: flickable
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: buttonRow.visible ? buttonRow.top : parent.bottom
        anchors.margins: Skin.body.panel.padding
        clip: true
        contentWidth: panel.contentWidth()
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds

        TableGrid {
            id: table
            objectName: "auditTable"
            width: flickable.contentWidth
            height: flickable.height
            model: panel.presenter ? panel.presenter.log : null
            sectionSizes: panel.presenter ? panel.presenter.sectionSizes : []
            sortingEnabled: false
            deSelectEnabled: true
            currentIndex: -1
            delegate: SimpleTableDelegate {}
        }
    }
    ScrollBar {
        flickable: flickable
        orientation: Qt.Horizontal
        anchors.left: flickable.left
        anchors.right: flickable.right
        anchors.bottom: flickable.bottom
    }

    Row {
        id: buttonRow
        objectName: "buttonRow"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Skin.body.panel.padding
        height: Skin.body.panel.header.buttonSize
        spacing: 10
        visible: !panel.buttonsHidden && panel.role >= IShellPresenter.AdminRole

        PanelButton {
            id: clearButton
            objectName: "clearButton"
            width: 70
            height: parent.height
            text: qsTr("Clear") + Presentation.translationToken
            visible: !!Presentation.shell && panel.role >= Presentation.shell.roleFor(IShellPresenter.ClearAuditLog)
            onClicked: panel.askClear()
        }
    }
}
