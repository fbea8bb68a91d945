import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The readings behind a parameter of the status panel, in a read-only table
// that scrolls sideways when its columns are wider than the panel.
BasePanel {
    id: panel

    property var presenter: Presentation.parameterInformationPanel
    readonly property var sectionSizes: presenter && presenter.sectionsSizes ? presenter.sectionsSizes : [-1]

    signal reject()

    // The list skin with rows 50 high.
    readonly property var rowSkin: {
        var copy = {}
        var skin = Skin.body.listGrid
        for (var key in skin)
            copy[key] = skin[key]
        copy.rowHeight = 50
        return copy
    }

    function tableWidth() {
        var total = 0
        for (var i = 0; i < sectionSizes.length; ++i)
            total += Math.max(0, sectionSizes[i])
        return Math.max(flick.width, total)
    }

    title: presenter ? presenter.title : ""

    Flickable {
        id: flick
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: closeButton.top; margins: 5 }
        contentWidth: table.width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentWidth > width
        clip: true
        TableGrid {
            id: table
            objectName: "parameterTable"
            width: panel.tableWidth()
            height: flick.height
            model: panel.presenter ? panel.presenter.model : null
            headerHeight: panel.presenter ? panel.presenter.headerHeight : 0
            sectionSizes: panel.sectionSizes
            sortingEnabled: false
            currentIndex: -1
            delegate: TableDelegate {
                readonly: true
                selectionEnabled: false
                skin: panel.rowSkin
                fontPixelSize: 14
            }
        }
    }
    PanelButton {
        id: closeButton
        objectName: "rejectButton"
        anchors { right: parent.right; bottom: parent.bottom; margins: 5 }
        skin: Skin.body.activePanelButton
        text: qsTr("Close") + Presentation.translationToken
        onClicked: panel.reject()
    }
}
