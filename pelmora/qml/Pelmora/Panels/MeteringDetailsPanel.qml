import QtQuick 2.4
import QelComponents 1.0
import Pelmora 1.0

// The details of the selected meter, an overlay of the fly-out layer: the
// presenter's details QML fills the whole panel, and its closeDetails()
// hides the panel.
Panel {
    id: panel

    property var presenter: Presentation.meterings
    property bool hidden: false
    readonly property alias detailsItem: loader.item

    signal closed()

    function hide() {
        if (hidden)
            return
        hidden = true
        if (presenter)
            presenter.selectedSubMetering = -1
        closed()
        parent = null
        visible = false
        destroy()
    }

    isOverlay: true
    headerVisible: false
    system: true
    Component.onDestruction: {
        if (!hidden && presenter)
            presenter.selectedSubMetering = -1
    }

    Loader {
        id: loader
        objectName: "detailsLoader"
        anchors.fill: parent
        source: panel.presenter && panel.presenter.statusDetailsQml ? panel.presenter.statusDetailsQml : ""
        onLoaded: {
            if (item.isOverlay !== undefined)
                item.isOverlay = panel.isOverlay
        }
    }
    Connections {
        target: loader.item
        ignoreUnknownSignals: true
        function onCloseDetails() { panel.hide() }
    }
}
