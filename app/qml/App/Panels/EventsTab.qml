import QtQuick 2.0
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The events of the selected board or breaker, sorted by time.
Rectangle {
    id: tab

    property var presenter: Presentation.statusPresenter

    function refresh() {
        if (enabled && visible && presenter)
            grid.model = presenter.eventLogModel
    }

    color: Skin.body.panel.body.bgColorTop
    onEnabledChanged: refreshTimer.restart()
    onVisibleChanged: {
        grid.model = null
        refreshTimer.restart()
    }
    Component.onCompleted: {
        grid.model = presenter ? presenter.eventLogModel : null
        grid.sortingColumn = 1
        grid.sortingAscending = true
        grid.updateSorting()
    }

    Connections {
        target: tab.presenter
        function onEventLogModelChanged() { refreshTimer.restart() }
    }
    Timer {
        id: refreshTimer
        objectName: "refreshTimer"
        interval: 300
        onTriggered: tab.refresh()
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: grid.width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        TableGrid {
            id: grid
            objectName: "eventGrid"
            readonly property real columnsWidth: {
                var sizes = tab.presenter ? tab.presenter.eventLogSectionsSizes : []
                var sum = 0
                for (var i = 0; i < sizes.length; ++i)
                    sum += sizes[i]
                return sum
            }
            width: Math.max(columnsWidth, tab.width)
            height: flick.height
            sortingEnabled: true
            deSelectEnabled: true
            currentIndex: -1
            cacheBuffer: 0
            sectionSizes: tab.presenter ? tab.presenter.eventLogSectionsSizes : []
            delegate: AlarmListDelegate {
                clippedRowSelectionEnabled: true
                doubleRowSelectionEnabled: false
            }
            onSortRequested: {
                if (model && typeof model.sort === "function")
                    model.sort(column, ascending ? Qt.AscendingOrder : Qt.DescendingOrder)
            }
        }
    }
    ScrollBar {
        flickable: flick
        orientation: Qt.Horizontal
    }
}
