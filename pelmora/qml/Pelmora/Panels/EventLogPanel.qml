import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import "../Util"

// The unit's event log through the presenter's filtered view, scrolling
// sideways when its columns are wider than the panel. Administrators get a
// bottom row; in it the service role may clear the log.
BasePanel {
    id: panel

    property var presenter: Presentation.eventLog
    property bool hidePanelButtons: false
    readonly property int userRole: Presentation.shell ? Presentation.shell.userRole : 0
    // The layout's own rule, no operation: administrators and above have the
    // row, which holds the Clear button where the role table allows it.
    readonly property bool bottomRowVisible: userRole >= IShellPresenter.AdminRole
    readonly property alias table: table

    signal downloadClicked()
    signal filterEvents()

    function sum(list) {
        var total = 0
        for (var i = 0; list && i < list.length; ++i)
            total += Math.max(0, list[i])
        return total
    }
    // The column sizes in a panel narrower than them: the room the panel
    // leaves beside the columns it shows whole goes to the last of these,
    // so that no header is cut at the panel's edge (the status screen's
    // panel at any width); the others are reached by scrolling sideways.
    function fittedSizes(sizes, width) {
        if (!sizes || sizes.length === 0 || sum(sizes) <= width)
            return sizes
        var used = 0
        var last = -1
        for (var i = 0; i < sizes.length; ++i) {
            if (sizes[i] < 0)
                return sizes // a share of the width: the table fits already
            if (used + sizes[i] > width)
                break
            used += sizes[i]
            last = i
        }
        if (last < 0)
            return sizes
        var fitted = Array.from(sizes)
        fitted[last] += width - used
        return fitted
    }
    function askClear() {
        clearBox.createObject(flyoutFog, {
            title: qsTr("EVENT LOG"),
            text: qsTr("Are you sure you want to clear the event log?"),
            buttonModel: [{ name: qsTr("Cancel") },
                          { name: qsTr("Clear"), ActivePath: true,
                            callback: function() { if (panel.presenter) panel.presenter.clearEventLog() } }]
        })
    }

    title: qsTr("EVENT LOG") + Presentation.translationToken
    subHeaderComponent: Component {
        HeaderButtons {
            host: panel
            visible: !panel.hidePanelButtons
            PanelButton {
                objectName: "exportButton"
                height: Skin.body.panel.header.buttonSize
                visible: Presentation.shell.exportSupported
                text: qsTr("Export") + Presentation.translationToken
                onClicked: panel.downloadClicked()
            }
            PanelButton {
                objectName: "filterButton"
                height: Skin.body.panel.header.buttonSize
                visible: !!panel.presenter && panel.presenter.typeCount() > 0
                text: qsTr("Filter") + Presentation.translationToken
                onClicked: panel.filterEvents()
            }
        }
    }

    onResetPanel: table.currentIndex = table.count > 0 ? 0 : -1

    Component {
        id: clearBox
        MessageBox {}
    }

    Flickable {
        id: scroller
        objectName: "eventScroller"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: bottomRow.visible ? bottomRow.top : parent.bottom
        clip: true
        contentWidth: table.width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        interactive: contentWidth > width
        boundsBehavior: Flickable.StopAtBounds

        TableGrid {
            id: table
            objectName: "eventTable"

            readonly property var givenSizes: panel.presenter && panel.presenter.sectionSizes.length > 0
                                              ? panel.presenter.sectionSizes : Skin.drawer.eventLogPane.sectionSizes
            readonly property var firstRowSizes: panel.fittedSizes(givenSizes, scroller.width)
            readonly property var secondRowSizes: panel.presenter ? panel.presenter.doubleRowSectionSizes : []
            readonly property bool doubleRows: !!secondRowSizes && secondRowSizes.length > 0

            width: Math.max(panel.sum(firstRowSizes), scroller.width)
            height: scroller.height
            model: panel.presenter ? panel.presenter.eventFilterListModel : null
            sortingEnabled: false
            deSelectEnabled: true
            sectionSizes: firstRowSizes
            doubleRowSectionSizes: doubleRows ? secondRowSizes : undefined
            delegate: TableDelegate {
                doubleRowSelectionEnabled: table.doubleRows
            }
        }
    }

    Item {
        id: bottomRow
        objectName: "bottomRow"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: visible ? Skin.body.panelButton.height + 20 : 0
        visible: panel.bottomRowVisible
        PanelButton {
            objectName: "clearButton"
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            width: 70
            visible: !!Presentation.shell && panel.userRole >= Presentation.shell.roleFor(IShellPresenter.ClearEventLog)
            text: qsTr("Clear") + Presentation.translationToken
            onClicked: panel.askClear()
        }
    }
}
