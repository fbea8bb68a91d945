import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// A metering row; with stateSupported, column 0 of the first row shows the
// severity icon of the row's "severity" role.
TableDelegate {
    id: row

    property bool stateSupported: false
    readonly property var severityRole: rowModel ? rowModel.severity : undefined

    function severityIcon(severity) {
        var skin = Skin.drawer.alarmPane.listGrid
        if (severity === IAlarmListPanelPresenter.Alarm)
            return Skin.imagePath(skin.warning)
        if (severity === IAlarmListPanelPresenter.Fault)
            return Skin.imagePath(skin.critical)
        return Skin.imagePath(skin.normal)
    }

    componentForColumn: function(column, firstRow) {
        if (column === 0 && firstRow && stateSupported)
            return stateCell
        return firstRow ? defaultComponent : defaultDoubleRowComponent
    }

    Component {
        id: stateCell
        Item {
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            Image {
                objectName: "stateIcon"
                y: 9
                height: Skin.drawer.alarmPane.listGrid.rowHeight
                width: height
                fillMode: Image.PreserveAspectFit
                source: row.severityIcon(row.severityRole)
            }
        }
    }
}
