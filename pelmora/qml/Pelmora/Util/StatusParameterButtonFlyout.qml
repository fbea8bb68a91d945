import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0

// A flyout with a list to choose from; a double click on a row reports it.
// textForItem and imageForItem turn a model entry into its text and image.
Flyout {
    id: flyout

    property var model
    property var textForItem: function(entry) { return entry && entry.name !== undefined ? entry.name : String(entry) }
    property var imageForItem: function(entry) { return "" }
    property int currentIndex: -1
    property int index: -1

    signal selectedIndex(int index)

    function changeContent(item, position, x, y) {
        index = position
        var p = item.mapToItem(flyoutFog, x, y)
        show(p.x, p.y)
    }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#004dad" }
            GradientStop { position: 0.17; color: "#0045c2" }
            GradientStop { position: 0.47; color: "#00000c" }
            GradientStop { position: 1.0; color: "#00000c" }
        }
    }
    ListView {
        id: list
        objectName: "list"
        anchors.fill: parent
        clip: true
        currentIndex: -1
        boundsBehavior: Flickable.StopAtBounds
        model: flyout.model
        delegate: Item {
            id: row
            readonly property var entry: model.modelData !== undefined ? model.modelData : model
            width: list.width
            height: Skin.body.listGrid.rowHeight
            Image {
                id: rowImage
                x: 6
                anchors.verticalCenter: parent.verticalCenter
                height: parent.height - 8
                width: status === Image.Ready ? height : 0
                fillMode: Image.PreserveAspectFit
                source: flyout.imageForItem(row.entry) || ""
            }
            Text {
                textFormat: Text.PlainText
                x: rowImage.x + rowImage.width + 6
                width: parent.width - x
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                text: flyout.textForItem(row.entry)
                color: index === flyout.currentIndex ? Skin.body.listGrid.selectedColor
                                                     : Skin.body.listGrid.fontColor
                font.pixelSize: Skin.body.listGrid.fontSize
                font.family: Skin.body.text.fontName
            }
            MouseArea {
                anchors.fill: parent
                onDoubleClicked: flyout.selectedIndex(index)
            }
        }
    }
}
