import QtQuick 2.4
import QelSkin 1.0

// A ComboBox whose list has a check box per entry ({name, value}); an entry
// is checked while its value is not 0. The box shows the checked names.
ComboBox {
    id: multi

    signal checkedStateChanged()

    function isChecked(i) {
        var entry = entryAt(i)
        return entry !== undefined && entry !== null && Number(entry.value) !== 0
    }
    function setChecked(i, checked) {
        if (model.setProperty !== undefined)
            model.setProperty(i, "value", checked ? 1 : 0)
        else
            model[i].value = checked ? 1 : 0
        checkedStateChanged()
    }
    function checkedNames() {
        var names = []
        for (var i = 0; i < count; ++i)
            if (isChecked(i))
                names.push(textAt(i))
        return names.join(", ")
    }

    title: checkedNames()
    onCheckedStateChanged: title = Qt.binding(function() { return multi.checkedNames() })

    delegate: Item {
        id: row
        readonly property var combo: ListView.view.combo
        width: ListView.view.width
        height: combo.skin.popup.rowHeight
        CheckBox {
            id: check
            objectName: "check" + index
            x: Skin.body.panelPadding
            anchors.verticalCenter: parent.verticalCenter
            text: row.combo.textAt(index)
            checked: row.combo.isChecked(index)
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    var now = !row.combo.isChecked(index)
                    row.combo.setChecked(index, now)
                    check.checked = Qt.binding(function() { return row.combo.isChecked(index) })
                }
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            visible: index < row.combo.count - 1
            color: row.combo.skin.popup.separatorColor
        }
    }
}
