import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0

// A component row: a round status lamp in column 0, coloured by the row's
// "status" role, and the row's "name" in column 1.
BasicListDelegate {
    id: row

    readonly property var indicatorSkin: Skin.body.alarmIndicator
    readonly property var status: rowModel ? rowModel.status : undefined
    readonly property string name: rowModel && rowModel.name !== undefined ? String(rowModel.name) : ""

    function lampColor(status, selected) {
        if (status === 0)
            return indicatorSkin.okColor
        if (status === 1)
            return indicatorSkin.warningColor
        if (status === 2)
            return indicatorSkin.faultColor
        return selected ? indicatorSkin.selectedUnknownColor : indicatorSkin.unknownColor
    }
    function columnWidth(column) {
        return listGrid ? listGrid.sectionSize(column) : 0
    }


    Rectangle {
        objectName: "lamp"
        x: 10
        y: 10
        width: Math.max(0, row.rowHeight - 20)
        height: width
        radius: width / 2
        color: row.lampColor(row.status, row.selected)
    }
    TextCustom {
        objectName: "name"
        x: row.columnWidth(0)
        width: row.columnWidth(1)
        height: row.rowHeight
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        text: row.name
        color: row.selected ? row.skin.delegate.selectedFontColor : row.skin.delegate.fontColor
        font.pixelSize: row.skin.delegate.fontSize
        font.family: row.skin.delegate.fontName
    }
}
