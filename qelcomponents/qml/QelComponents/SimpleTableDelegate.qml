import QtQuick 2.4
import QelSkin 1.0

// A row with one text per column, read from the column roles.
BasicListDelegate {
    id: row

    property real columnSpacing: 0
    property real firstColumnPadding: 0
    Row {
        x: row.firstColumnPadding + row.checkBoxWidth
        height: row.rowHeight
        spacing: row.columnSpacing
        Repeater {
            model: row.listGrid ? row.listGrid.columnCount : 0
            delegate: TextCustom {
                objectName: "cell" + index
                width: row.listGrid.sectionSize(index) - (index === 0 ? row.firstColumnPadding + row.checkBoxWidth : 0)
                       - row.columnSpacing
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                text: {
                    var value = row.rowModel ? row.rowModel[row.ids[index]] : undefined
                    return value === undefined || value === null ? "" : String(value)
                }
                color: row.selected ? row.skin.delegate.selectedFontColor : row.skin.delegate.fontColor
                font.pixelSize: row.skin.delegate.fontSize
                font.weight: row.skin.delegate.fontWeight
                font.family: row.skin.delegate.fontName
            }
        }
    }
}
