import QtQuick 2.4
import QtQuick.Controls 1.2 as Controls
import QtQuick.Controls.Styles 1.2 as Styles
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// One page of the import wizard: "Select All" and a check box per group.
// Every tick goes straight into the wizard's selections, so it is kept
// whichever way the page is left.
Item {
    id: page

    property Item panel: null
    // [group value, label] of each group.
    property var groups: []

    function allTicked() {
        for (var i = 0; i < groups.length; ++i)
            if (!panel || !panel.isSelected(groups[i][0]))
                return false
        return groups.length > 0
    }

    Component {
        id: boxStyle
        Styles.CheckBoxStyle {
            label: TextCustom {
                text: control.text
                color: Skin.body.text.fontColor
                font.pixelSize: Skin.body.text.fontSize
            }
        }
    }

    Column {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 10

        Controls.CheckBox {
            id: all
            objectName: "selectAll"
            style: boxStyle
            text: qsTr("Select All") + Presentation.translationToken
            checked: page.panel !== null && page.allTicked()
            onClicked: {
                var ticked = checked
                for (var i = 0; i < page.groups.length; ++i)
                    page.panel.setSelected(page.groups[i][0], ticked)
            }
        }
        Repeater {
            model: page.groups
            delegate: Controls.CheckBox {
                objectName: "group" + modelData[0]
                x: 30
                style: boxStyle
                text: modelData[1]
                checked: page.panel !== null && page.panel.isSelected(modelData[0])
                onClicked: page.panel.setSelected(modelData[0], checked)
            }
        }
    }
}
