import QtQuick 2.4
import QelSkin 1.0
import Pelmora 1.0

// A framed box with a centred text, coloured by its state; filled with
// that colour while selected or pressed.
Rectangle {
    id: box

    property var oneLineId
    property int itemState: IOneLinePresenter.Normal
    property bool selected: false
    property bool selectEnabled: true
    property int textElide: Text.ElideNone
    property string itemText: oneLineId === undefined || oneLineId === null ? "" : String(oneLineId)
    readonly property alias itemTextObj: boxText
    property real touchWidth: Math.max(40, width)
    property real touchHeight: Math.max(40, height)
    readonly property var skin: Skin.drawer.oneLineItem.box
    readonly property bool filled: selected || touch.pressed
    readonly property color stateColor: itemState === IOneLinePresenter.Normal ? skin.normalColor
                                      : itemState === IOneLinePresenter.Warning ? skin.warningColor
                                      : itemState === IOneLinePresenter.Critical ? skin.criticalColor
                                      : skin.unknownColor

    signal itemSelected()

    function selectedTextColor() {
        var itemSkin = Skin.drawer.oneLineItem
        return itemState === IOneLinePresenter.Normal ? itemSkin.interiorTextNormalSelectedColor
             : itemState === IOneLinePresenter.Warning ? itemSkin.interiorTextWarningSelectedColor
             : itemState === IOneLinePresenter.Critical ? itemSkin.interiorTextCriticalSelectedColor
             : itemSkin.interiorTextUnknownSelectedColor
    }

    width: 130
    height: 30
    border.width: 3
    border.color: stateColor
    color: filled ? stateColor : "transparent"

    Text {
        id: boxText
        objectName: "boxText"
        textFormat: Text.PlainText
        anchors.fill: parent
        anchors.margins: 4
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: box.textElide
        text: box.itemText
        color: box.filled ? box.selectedTextColor() : Skin.body.text.fontColor
        style: box.filled ? box.skin.textStyle : Text.Normal
        font.pixelSize: box.skin.fontSize
        font.family: Skin.header.defaultFontName
    }
    MouseArea {
        id: touch
        objectName: "touchArea"
        anchors.centerIn: parent
        width: box.touchWidth
        height: box.touchHeight
        enabled: box.selectEnabled
        onClicked: box.itemSelected()
    }
}
