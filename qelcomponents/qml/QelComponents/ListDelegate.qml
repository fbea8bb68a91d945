import QtQuick 2.4
import QelSkin 1.0

// A row with one text.
BasicListDelegate {
    id: row

    property string itemText

    TextCustom {
        objectName: "itemText"
        x: row.skin.scrollBarPadding + row.checkBoxWidth
        width: parent.width - x - row.skin.scrollBarPadding
        height: row.rowHeight
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        text: row.itemText
        color: row.selected ? row.skin.delegate.selectedFontColor : row.skin.delegate.fontColor
        font.pixelSize: row.skin.delegate.fontSize
        font.weight: row.skin.delegate.fontWeight
        font.family: row.skin.delegate.fontName
    }
}
