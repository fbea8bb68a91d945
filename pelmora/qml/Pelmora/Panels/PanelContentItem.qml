import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import "../Util/CustomizeLayout.js" as Layout

// One saved view of the status screen: default mark, name, number of
// positions and the content of each. In edit mode the name, the number of
// positions and the default mark can be changed.
Item {
    id: item

    property string name
    property var positions: []
    property bool isDefault: false
    property bool editMode: false
    property bool selected: false
    // Names of the other views, which this one may not take.
    property var takenNames: []
    readonly property var skin: Skin.body.listGrid
    readonly property real comboHeight: Skin.body.comboBox.height !== undefined ? Skin.body.comboBox.height : 36
    readonly property bool nameTaken: takenNames.indexOf(nameEdit.text) >= 0
    // The store's view name rule, which an import of layouts obeys too.
    readonly property bool nameValid: Presentation.settings.viewNameRefusal(nameEdit.text, takenNames) === ""
    readonly property bool canSave: nameValid && Layout.complete(positions)
    readonly property string editedName: nameEdit.text

    signal clicked()
    signal defaultClicked()
    signal positionsEdited(var positions)
    signal nameEdited(string text)

    function contentName(value) {
        var id = parseInt(value) - 1
        var entry = isNaN(id) || id < 0 ? undefined : ContentManager.getContentItemById(id)
        return entry ? entry.name : ""
    }
    // Cuts or pads the edited positions to the count chosen.
    function setCount(count) {
        if (count === positions.length)
            return
        positionsEdited(Layout.resized(positions, count))
    }

    width: parent ? parent.width : 400
    height: Math.max(2 * comboHeight + 3 * 6, lines.height + 12)

    Rectangle {
        anchors.fill: parent
        color: item.selected ? item.skin.bgColorSelected : "transparent"
    }
    MouseArea {
        anchors.fill: parent
        onClicked: item.clicked()
    }
    Image {
        id: radio
        objectName: "radio"
        x: 10
        y: 6
        width: 24
        height: 24
        source: Skin.imagePath(item.isDefault ? "SelectedRadio.png" : "UnselectedRadio.png")
        MouseArea {
            anchors.fill: parent
            onClicked: if (!item.isDefault || !item.editMode) item.defaultClicked()
        }
    }
    LineEdit {
        id: nameEdit
        objectName: "nameEdit"
        x: 80
        y: 6
        width: 150
        height: item.comboHeight
        readOnly: !item.editMode
        title: qsTr("View Name") + Presentation.translationToken
        rule: nameRule
        isValid: item.nameValid
        invalidHint: item.nameTaken ? qsTr("in use") + Presentation.translationToken : ""
        onTextChanged: if (text !== item.name) item.nameEdited(text)
    }
    // The field's text rule, for its keyboard: the store's, against the
    // other views' names.
    QtObject {
        id: nameRule
        function textRefusal(key, text) {
            return Presentation.settings.viewNameRefusal(text, item.takenNames)
        }
        function textFits(key, text) {
            return Presentation.settings.viewNameFits(text)
        }
    }
    // Kept against the keyboard's own assignment: the field shows the name
    // of the view being edited, also of one edited later.
    Binding {
        target: nameEdit
        property: "text"
        value: item.name
    }
    ComboBox {
        id: countCombo
        objectName: "countCombo"
        x: nameEdit.x + nameEdit.width + 10
        y: 6
        width: 70
        height: item.comboHeight
        model: ["1", "2", "3", "4"]
        readOnly: !item.editMode
        // The choice resizes the edited positions, which the box then shows.
        onActivated: item.setCount(index + 1)
    }
    // Kept against the box's own assignment on a choice: the box always
    // shows the number of positions, also of a view edited later.
    Binding {
        target: countCombo
        property: "currentIndex"
        value: Math.max(0, item.positions.length - 1)
    }
    Column {
        id: lines
        x: countCombo.x + countCombo.width + 10
        y: 6
        width: item.width - x - 6
        Repeater {
            model: item.positions.length
            delegate: TextCustom {
                objectName: "position" + index
                width: lines.width
                elide: Text.ElideRight
                text: qsTr("%1 %2").arg(index + 1).arg(item.contentName(item.positions[index]))
                      + Presentation.translationToken
                color: item.skin.fontColor
                font.pixelSize: item.skin.fontSize
                font.family: Skin.body.text.fontName
            }
        }
    }
}
