import QtQuick 2.4
import QelSkin 1.0
import QelComponents 1.0

// The key area over one layout of the keyboard plug-in. Key faces follow the
// skin branch in style; keys with an action show the style's icon or text
// for it.
Item {
    id: keyboard

    property var layout: null
    property var eventHandler: null
    property var style: Skin.body.keyboardInput.keyboard.button
    property string imageSource: Skin.imageSource
    // The key held down long enough to show its extra keys.
    property Item longKey: null
    property Item pressedKey: null
    readonly property alias keyCount: keys.count

    signal returnAboutToClick()

    // The first key with that action, or with that text when no action is given.
    function getKeyItem(text, action) {
        for (var i = 0; i < keys.count; ++i) {
            var key = keys.itemAt(i)
            if (!key)
                continue
            if (action !== undefined && action !== "" ? key.action === action : key.text === text)
                return key
        }
        return null
    }
    function keyLabel(text, action) {
        if (action === "insert")
            return text
        if (action === "decimal_separator")
            return Qt.locale().decimalPoint
        var textEntry = style && style.key_styles ? style.key_styles["text_" + action] : undefined
        return textEntry !== undefined ? qsTranslate("BodySkin", textEntry) : text
    }
    function keyIcon(action) {
        if (action === "insert" || !style || !style.key_styles)
            return ""
        var icon = style.key_styles["icon_" + action]
        return icon !== undefined ? imageSource + icon : ""
    }

    width: layout ? layout.width : 0
    height: layout ? layout.height : 0

    Repeater {
        id: keys
        model: keyboard.layout
        delegate: Item {
            id: key
            readonly property string text: model.text
            readonly property string action: model.action
            readonly property string icon: keyboard.keyIcon(model.action)
            readonly property string label: keyboard.keyLabel(model.text, model.action)
            readonly property alias pressed: area.pressed

            x: model.keyX
            y: model.keyY
            width: model.keyWidth
            height: model.keyHeight

            Rectangle {
                anchors.fill: parent
                anchors.margins: 2
                color: keyboard.style.bgColor
                border.width: keyboard.style.borderWidth
                border.color: keyboard.style.borderColor
                radius: keyboard.style.radius

                Image {
                    anchors.centerIn: parent
                    visible: key.icon !== ""
                    source: key.icon
                }
                TextCustom {
                    anchors.centerIn: parent
                    visible: key.icon === ""
                    text: key.label
                    color: keyboard.style.fontColor
                    font.pixelSize: keyboard.style.fontSize
                    font.family: model.keyFont !== "" ? model.keyFont : Skin.header.defaultFontName
                }
            }

            MouseArea {
                id: area
                anchors.fill: parent
                onPressed: {
                    keyboard.pressedKey = key
                    if (keyboard.eventHandler)
                        keyboard.eventHandler.onPressed(index)
                }
                onReleased: {
                    keyboard.pressedKey = null
                    if (key.action === "return")
                        keyboard.returnAboutToClick()
                    if (keyboard.eventHandler)
                        keyboard.eventHandler.onReleased(index)
                }
                onPressAndHold: {
                    keyboard.longKey = key
                    if (keyboard.eventHandler)
                        keyboard.eventHandler.onPressAndHold(index)
                }
                onCanceled: {
                    keyboard.pressedKey = null
                    if (keyboard.eventHandler)
                        keyboard.eventHandler.onExited(index)
                }
            }
        }
    }

    Popper {
        target: keyboard.pressedKey
        style: keyboard.style
    }
}
