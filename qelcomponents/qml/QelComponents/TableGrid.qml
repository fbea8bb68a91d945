import QtQuick 2.4
import QelComponents 1.0

// The grid of a table model: model -> SortProxyModel -> ColumnRolesProxyModel
// -> list view, so delegates read the cells as roles "c0", "c1", ... The
// selected record stays selected across re-sorting.
ListGrid2 {
    id: table

    readonly property alias sortProxyModel: sortProxy
    readonly property alias columnRolesProxyModel: columnRoles
    // Source row of the current row, kept across sorting.
    property int currentSourceRow: -1

    signal sortRequested(int column, bool ascending)

    function applySorting(column, ascending) {
        var remembered = currentSourceRow
        sortProxy.sortColumn(column, ascending)
        listView.currentIndex = remembered >= 0 ? sortProxy.getProxyRowIndex(remembered) : -1
        currentSourceRow = remembered
    }
    function handleSortRequest(column, ascending) {
        sortingColumn = column
        sortingAscending = ascending
        applySorting(column, ascending)
        sortRequested(column, ascending)
    }
    function updateSorting() {
        applySorting(sortingColumn, sortingAscending)
        sortRequested(sortingColumn, sortingAscending)
    }
    function filterColumn(column, regexp) {
        sortProxy.filterColumn(column, regexp)
    }

    sortingEnabled: true
    delegate: TableDelegate {}
    listViewModel: model ? columnRoles : null

    SortProxyModel {
        id: sortProxy
        sortModel: table.model ? table.model : null
    }
    ColumnRolesProxyModel {
        id: columnRoles
        sourceModel: sortProxy
    }
    Connections {
        target: table.listView
        function onCurrentIndexChanged() {
            table.currentSourceRow = sortProxy.getSourceRowIndex(table.listView.currentIndex)
        }
    }
}
