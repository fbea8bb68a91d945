import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// A component symbol of a one-line diagram: the skin's image for its state,
// an interior text and a label. In the system view a click opens the
// symbol's details; in a unit view it selects the symbol.
Item {
    id: symbol

    property var oneLineId
    property var presenter: Presentation.oneLine
    property int orientation: Qt.Horizontal
    property int itemState: IOneLinePresenter.Normal
    property bool itemSelectable: true
    property bool labelSelectable: true
    property Item detailsFlyout: null
    readonly property bool selected: oneLineId !== undefined && oneLineId !== null && presenter !== null
                                     && presenter !== undefined && oneLineId === presenter.selectedItemId
    property var skin
    property string itemText
    property string labelText
    property real labelWidth: labelText === "" ? 0 : labelTextItem.implicitWidth + labelHMargin
    property real labelX: width / 2 - labelWidth / 2
    property real labelXOffset: 0
    property real labelYOffset: 0
    property real labelY: selected ? height / 2 - 8 : height / 2 + 8
    property int labelPixelSize: 12
    property real labelHMargin: selected ? 36 : 6
    property real labelVMargin: selected ? 34 : 4
    property real touchWidth: Math.max(40, width)
    property real touchHeight: Math.max(40, height)
    readonly property var itemSkin: Skin.drawer.oneLineItem

    signal oneLineIdChangedWithId(var id)

    // The skin's key of the state's image and interior colour.
    function stateKey() {
        switch (itemState) {
        case IOneLinePresenter.Normal: return "normal"
        case IOneLinePresenter.Warning: return "warning"
        case IOneLinePresenter.Critical: return "critical"
        default: return "unknownState"
        }
    }
    function interiorColor() {
        var names = { normal: "Normal", warning: "Warning", critical: "Critical", unknownState: "Unknown" }
        return itemSkin["interiorText" + names[stateKey()] + (selected ? "Selected" : "") + "Color"]
    }
    function detailsTitle() {
        return presenter ? presenter.getItemDetailsTitle(String(oneLineId)) : ""
    }
    // Opens the details flyout at the symbol's centre, arrow on the right
    // when the flyout would overflow the flyout layer.
    function openDetails(title) {
        if (!detailsFlyout)
            detailsFlyout = detailsComponent.createObject(symbol)
        detailsFlyout.titleText = title
        detailsFlyout.componentId = oneLineId === undefined || oneLineId === null ? "" : String(oneLineId)
        var p = symbol.mapToItem(flyoutFog, width / 2, height / 2)
        detailsFlyout.rightArrow = p.x + detailsFlyout.width > flyoutFog.width
        detailsFlyout.show(p.x, p.y)
    }
    function select() {
        if (presenter)
            presenter.selectedItemId = oneLineId
    }
    // A click on the symbol: details in the system view, selection in a unit view.
    function handleClick() {
        if (!presenter)
            return
        if (presenter.selectedUnitId === undefined)
            openDetails(detailsTitle())
        else
            select()
    }

    width: skin ? skin.width : 0
    height: skin ? skin.height : 0
    rotation: orientation === Qt.Vertical ? -90 : 0

    onOneLineIdChanged: oneLineIdChangedWithId(oneLineId)

    Image {
        objectName: "image"
        anchors.centerIn: parent
        width: parent.width
        height: parent.height
        fillMode: Image.PreserveAspectFit
        source: symbol.skin ? Skin.imagePath(symbol.skin[symbol.stateKey() + (symbol.selected ? "Selected" : "")]) : ""
    }
    Text {
        objectName: "interiorText"
        textFormat: Text.PlainText
        anchors.centerIn: parent
        horizontalAlignment: Text.AlignHCenter
        rotation: -symbol.rotation
        text: symbol.itemText
        color: symbol.interiorColor()
        font.pixelSize: symbol.itemSkin.unitFontSize
        font.family: Skin.header.defaultFontName.indexOf("Calibre ") >= 0 ? Skin.header.defaultFontNameBold
                                                                          : Skin.header.defaultFontName
        font.bold: Skin.header.defaultFontName.indexOf("Calibre ") < 0
    }
    MouseArea {
        objectName: "touchArea"
        anchors.centerIn: parent
        width: symbol.touchWidth
        height: symbol.touchHeight
        enabled: symbol.itemSelectable
        onClicked: symbol.handleClick()
    }

    // The label, kept upright.
    BorderImage {
        id: label
        objectName: "label"
        x: symbol.labelX + symbol.labelXOffset
        y: symbol.labelY + (symbol.orientation === Qt.Vertical ? 8 : 0) + symbol.labelYOffset
        width: symbol.labelText === "" ? 0 : labelTextItem.implicitWidth + symbol.labelHMargin
        height: symbol.labelText === "" ? 0 : symbol.labelPixelSize + symbol.labelVMargin
        visible: symbol.labelText !== ""
        rotation: -symbol.rotation
        source: Skin.imagePath(symbol.selected ? symbol.itemSkin.labelImageSelected : symbol.itemSkin.labelImage)
        border { left: symbol.itemSkin.labelImageBorder; right: symbol.itemSkin.labelImageBorder
                 top: symbol.itemSkin.labelImageBorder; bottom: symbol.itemSkin.labelImageBorder }

        Text {
            id: labelTextItem
            objectName: "labelText"
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: symbol.labelText
            color: symbol.selected ? "white" : "black"
            font.pixelSize: symbol.labelPixelSize
            font.family: Skin.header.defaultFontName
        }
        MouseArea {
            anchors.fill: parent
            enabled: symbol.labelSelectable
            onClicked: symbol.select()
        }
    }

    Component {
        id: detailsComponent
        Flyout {
            id: flyout
            property string componentId
            readonly property var treeSkin: Skin.body.treeGrid

            width: 450
            height: 300
            titleText: "-"

            Column {
                anchors.fill: parent
                anchors.margins: 6
                Row {
                    objectName: "detailsHeader"
                    height: 24
                    spacing: 10
                    Text {
                        textFormat: Text.PlainText
                        width: 60
                        text: qsTr("Status") + Presentation.translationToken
                        color: flyout.skin.fontColor
                        font.pixelSize: 13
                        font.bold: true
                    }
                    Text {
                        textFormat: Text.PlainText
                        text: qsTr("Component") + Presentation.translationToken
                        color: flyout.skin.fontColor
                        font.pixelSize: 13
                        font.bold: true
                    }
                }
                Rectangle {
                    width: parent.width
                    height: 1
                    color: Skin.body.panel.header.separator.color
                }
                Loader {
                    objectName: "detailsList"
                    width: parent.width
                    height: parent.height - 25
                    active: flyout.visible && flyout.componentId !== ""
                    sourceComponent: ListView {
                        id: list
                        clip: true
                        boundsBehavior: Flickable.StopAtBounds
                        model: Presentation.oneLine ? Presentation.oneLine.getItemDetailsModel(flyout.componentId) : null
                        delegate: Item {
                            readonly property int levelRole: typeof level === "number" ? level : 1
                            readonly property bool component: itemType === IOneLinePresenter.ItemComponent
                            width: list.width
                            height: 26
                            Row {
                                x: Math.max(0, parent.levelRole - 1) * flyout.treeSkin.indent
                                height: parent.height
                                spacing: 6
                                Image {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 16
                                    height: 16
                                    visible: !!isExpandable
                                    source: Skin.imagePath(isExpanded ? flyout.treeSkin.expandedIcon
                                                                      : flyout.treeSkin.collapsedIcon)
                                }
                                Rectangle {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 12
                                    height: 12
                                    radius: 6
                                    visible: parent.parent.component
                                    color: status === 0 ? Skin.body.alarmIndicator.okColor
                                         : status === 1 ? Skin.body.alarmIndicator.warningColor
                                         : status === 2 ? Skin.body.alarmIndicator.faultColor
                                         : Skin.body.alarmIndicator.unknownColor
                                }
                                Text {
                                    objectName: "rowText"
                                    textFormat: Text.PlainText
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: parent.parent.component ? String(name)
                                                                  : name + ": " + value + " " + uom
                                    color: flyout.skin.fontColor
                                    font.pixelSize: 13
                                }
                            }
                            MouseArea {
                                anchors.fill: parent
                                enabled: !!isExpandable
                                onClicked: list.model.onToggleTreeItem(index)
                            }
                        }
                    }
                }
            }
        }
    }
}
