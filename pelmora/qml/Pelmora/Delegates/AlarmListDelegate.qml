import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// An alarm row: column 1 of a record's first row shows the severity icon of
// the row's "severity" role; the other cells are the grid's usual ones.
TableDelegate {
    id: row

    // A grid over column roles ("c0", ...) has no "severity" role: the
    // grid's model then answers it, as the alarm table's role 300.
    readonly property var severityRole: rowModel && rowModel.severity !== undefined ? rowModel.severity
                                                                                    : gridSeverity()

    function gridSeverity() {
        var model = listGrid ? listGrid.model : null
        if (!model || typeof model.index !== "function" || rowIndex < 0)
            return undefined
        var row = listGrid.sortProxyModel ? listGrid.sortProxyModel.getSourceRowIndex(rowIndex) : rowIndex
        return model.data(model.index(row, 1), 300)
    }

    function severityIcon(severity) {
        var skin = Skin.drawer.alarmPane.listGrid
        if (severity === IAlarmListPanelPresenter.Alarm)
            return Skin.imagePath(skin.warning)
        if (severity === IAlarmListPanelPresenter.Fault)
            return Skin.imagePath(skin.critical)
        return Skin.imagePath(skin.normal)
    }

    componentForColumn: function(column, firstRow) {
        if (column === 1 && firstRow)
            return severityCell
        return firstRow ? defaultComponent : defaultDoubleRowComponent
    }

    Component {
        id: severityCell
        Item {
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            Image {
                objectName: "severityIcon"
                y: 9
                height: Skin.drawer.alarmPane.listGrid.rowHeight
                width: height
                fillMode: Image.PreserveAspectFit
                source: row.severityIcon(row.severityRole)
            }
        }
    }
}
