import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// Chooses among the options of set-up entries, one row each, with the tip
// of the chosen option under the rows. Save hands every row's choice to its
// entry: its handleSlot function, or the method saveValue of its
// callbackObject.
BasePanel {
    id: panel

    // [{ name, options, currentIndex, tip (optional), handleSlot | callbackObject + saveValue }]
    property var options: []
    property var chosen: []
    readonly property bool edited: {
        for (var i = 0; i < options.length; ++i)
            if (chosen[i] !== undefined && chosen[i] !== startIndex(i))
                return true
        return false
    }

    signal closed()

    function startIndex(row) {
        var start = options[row] ? options[row].currentIndex : 0
        return start === undefined ? 0 : start
    }
    function choose(row, index) {
        var list = chosen.slice()
        list[row] = index
        chosen = list
    }
    function chosenIndex(row) {
        return chosen[row] !== undefined ? chosen[row] : startIndex(row)
    }
    function tipOf(row) {
        var entry = options[row]
        if (!entry || entry.tip === undefined || entry.tip === null)
            return ""
        var tip = entry.tip
        if (Array.isArray(tip) || (typeof tip === "object" && tip.length !== undefined))
            return tip[chosenIndex(row)] !== undefined ? String(tip[chosenIndex(row)]) : ""
        return String(tip)
    }
    function save() {
        for (var i = 0; i < options.length; ++i) {
            var entry = options[i]
            var index = chosenIndex(i)
            if (entry.callbackObject) {
                var method = entry.callbackObject[entry.saveValue]
                if (typeof method === "function")
                    method.call(entry.callbackObject, parseInt(index))
            } else if (typeof entry.handleSlot === "function") {
                entry.handleSlot(index)
            }
        }
        closed()
    }

    title: options.length > 0 && options[0].name !== undefined ? String(options[0].name) : ""
    isOverlay: true

    MouseArea {
        anchors.fill: parent
    }
    Column {
        anchors.fill: parent
        anchors.margins: 2 * Skin.body.panel.padding
        spacing: Skin.body.panel.padding

        Repeater {
            model: panel.options
            delegate: Row {
                objectName: "optionRow" + index
                spacing: Skin.body.panel.padding
                readonly property int row: index
                TextCustom {
                    width: 200
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData.name
                    color: Skin.body.text.fontColor
                    font.pixelSize: Skin.body.text.fontSize
                    font.family: Skin.body.text.fontName
                }
                ComboBox {
                    objectName: "optionCombo"
                    width: 160
                    model: modelData.options
                    currentIndex: panel.startIndex(parent.row)
                    onCurrentIndexChanged: panel.choose(parent.row, currentIndex)
                }
            }
        }
        Separator {
            width: parent.width
            isVertical: false
        }
        Repeater {
            model: panel.options
            delegate: TextCustom {
                objectName: "tip" + index
                width: parent ? parent.width : 0
                wrapMode: Text.WordWrap
                text: panel.tipOf(index)
                color: Skin.body.text.fontColor
                font.pixelSize: Skin.body.text.fontSize
                font.family: Skin.body.text.fontName
            }
        }
        Row {
            anchors.right: parent.right
            spacing: Skin.body.panel.padding
            PanelButton {
                objectName: "cancelButton"
                text: qsTr("Cancel") + Presentation.translationToken
                onClicked: panel.closed()
            }
            PanelButton {
                objectName: "saveButton"
                enabled: panel.edited
                skin: Skin.body.activePanelButton
                text: qsTr("Save") + Presentation.translationToken
                onClicked: panel.save()
            }
        }
    }
}
