import QtQuick 2.4
import QelComponents 1.0
import Pelmora 1.0

// A list panel whose current row follows a selection property of its
// presenter: a click writes the row into the property, the property's change
// signal moves the current row, and a reset sets both back to resetRow.
BasePanel {
    id: panel

    property var presenter
    property var model: null
    // The presenter's selection property; its change signal is named after it.
    property string selectionProperty: ""
    // Header texts; an empty list gives no header, null the model's own.
    property var headerTexts: []
    property var sectionSizes: [-1]
    property real headerHeight: -1
    property int resetRow: 0
    // Wider than the panel, the list scrolls sideways.
    property real minimumTableWidth: 0
    property Component rowDelegate: TableDelegate {
        onClicked: panel.clickRow(rowIndex)
    }
    readonly property alias table: table

    signal rowClicked(int row)

    function selection() {
        return presenter && selectionProperty !== "" && presenter[selectionProperty] !== undefined
               ? presenter[selectionProperty] : 0
    }
    function select(row) {
        if (presenter && selectionProperty !== "" && presenter[selectionProperty] !== row)
            presenter[selectionProperty] = row
    }
    function clickRow(row) {
        table.currentIndex = row
        select(row)
        rowClicked(row)
    }
    function followSelection() {
        table.currentIndex = selection()
    }

    onResetPanel: {
        table.currentIndex = resetRow
        select(resetRow)
    }

    Connections {
        target: panel.presenter ? panel.presenter : null
        ignoreUnknownSignals: true
        function onSelectedItemChanged() { if (panel.selectionProperty === "selectedItem") panel.followSelection() }
        function onSelectedEventChanged() { if (panel.selectionProperty === "selectedEvent") panel.followSelection() }
        function onSelectedOperationChanged() {
            if (panel.selectionProperty === "selectedOperation")
                panel.followSelection()
        }
        function onSelectedThresholdChanged() {
            if (panel.selectionProperty === "selectedThreshold")
                panel.followSelection()
        }
        function onSelectedComponentChanged() {
            if (panel.selectionProperty === "selectedComponent")
                panel.followSelection()
        }
        function onSelectedUnitChanged() { if (panel.selectionProperty === "selectedUnit") panel.followSelection() }
        function onSelectedIndexChanged() { if (panel.selectionProperty === "selectedIndex") panel.followSelection() }
    }

    Flickable {
        id: flick
        anchors.fill: parent
        anchors.margins: 5
        contentWidth: table.width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentWidth > width
        clip: true

        TableGrid {
            id: table
            objectName: "listTable"
            width: Math.max(flick.width, panel.minimumTableWidth)
            height: flick.height
            model: panel.model
            headerModel: panel.headerTexts === null ? panel.model : panel.headerTexts
            headerHeight: panel.headerHeight >= 0 ? panel.headerHeight
                        : panel.headerTexts === null || panel.headerTexts.length > 0 ? headerSkin.height : 0
            sectionSizes: panel.sectionSizes
            sortingEnabled: false
            currentIndex: 0
            delegate: panel.rowDelegate
        }
    }
}
