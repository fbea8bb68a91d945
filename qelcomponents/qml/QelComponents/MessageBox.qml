import QtQuick 2.4
import QtQuick.Window 2.2
import QelSkin 1.0

// A modal message in flyoutFog: text, optional icon and spinner, and one
// button per entry of buttonModel ({name, ActivePath, callback, handleSlot,
// callbackObject, params, keep}). A press calls the entry's callback, else
// its slot, then destroys the box unless the entry says keep.
Panel {
    id: box

    property var skin: Skin.body.messageBox
    property string text
    property string extraText
    property url icon: ""
    property var buttonModel: []
    property bool spinnerPresent: false
    property int horizontalAlignment: Text.AlignHCenter

    function hide() {
        visible = false
        destroy()
    }
    // Runs the entry of a pressed button.
    function activate(entry) {
        var hasParams = entry.params !== undefined
        if (typeof entry.callback === "function") {
            if (hasParams)
                entry.callback(entry.params)
            else
                entry.callback()
        } else if (entry.handleSlot) {
            var target = entry.callbackObject ? entry.callbackObject : box
            if (typeof target[entry.handleSlot] !== "function") {
                console.warn("MessageBox: no function", entry.handleSlot, "on", target)
            } else if (hasParams) {
                target[entry.handleSlot](entry.params)
            } else {
                target[entry.handleSlot]()
            }
        }
        if (!entry.keep)
            hide()
    }
    // Covers the whole window, so that presses outside the box reach
    // neither the interface nor the pop-up layer's walk.
    function coverWindow() {
        var topLeft = box.mapFromItem(null, 0, 0)
        var bottomRight = box.mapFromItem(null, box.Window.width, box.Window.height)
        blocker.x = topLeft.x
        blocker.y = topLeft.y
        blocker.width = bottomRight.x - topLeft.x
        blocker.height = bottomRight.y - topLeft.y
    }

    title: ""
    system: true
    isOverlay: true
    anchors.fill: parent
    anchors.leftMargin: skin.anchors.leftMargin
    anchors.rightMargin: skin.anchors.rightMargin
    anchors.topMargin: skin.anchors.topMargin
    anchors.bottomMargin: skin.anchors.bottomMargin
    Component.onCompleted: {
        blocker.parent = box
        coverWindow()
    }
    onWidthChanged: coverWindow()
    onHeightChanged: coverWindow()

    MouseArea {
        id: blocker
        objectName: "inputBlocker"
        z: -1
        hoverEnabled: true
        onWheel: wheel.accepted = true
    }

    Column {
        id: layout
        anchors.centerIn: parent
        width: parent.width - 2 * box.skin.padding
        spacing: box.skin.spacing

        ProgressSpinner {
            id: spinner
            anchors.horizontalCenter: parent.horizontalCenter
            visible: box.spinnerPresent
        }
        // A text longer than the box holds scrolls, so that the buttons stay
        // on the box.
        Item {
            readonly property real room: layout.parent.height - 2 * box.skin.padding - buttons.height
                                         - layout.spacing
                                         - (spinner.visible ? spinner.height + layout.spacing : 0)
                                         - (extra.visible ? extra.height + layout.spacing : 0)
            width: parent.width
            height: Math.max(0, Math.min(textRow.height, room))

            Flickable {
                id: textView
                objectName: "textView"
                anchors.fill: parent
                contentWidth: width
                contentHeight: textRow.height
                interactive: contentHeight > height
                boundsBehavior: Flickable.StopAtBounds
                clip: interactive

                Row {
                    id: textRow
                    width: parent.width
                    spacing: box.skin.spacing
                    Image {
                        id: iconImage
                        anchors.verticalCenter: parent.verticalCenter
                        visible: box.icon.toString() !== ""
                        width: visible ? box.skin.iconSize : 0
                        height: box.skin.iconSize
                        fillMode: Image.PreserveAspectFit
                        source: box.icon
                    }
                    TextCustom {
                        objectName: "text"
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - (iconImage.visible ? iconImage.width + parent.spacing : 0)
                        text: box.text
                        wrapMode: Text.Wrap
                        horizontalAlignment: box.horizontalAlignment
                        color: box.skin.fontColor
                        font.pixelSize: box.skin.fontSize
                        font.family: Skin.header.defaultFontName
                    }
                }
            }
            ScrollBar {
                id: scrollBar
                objectName: "textScrollBar"
                flickable: textView
                transientMode: false
                // In the box's padding, beside the text.
                anchors.left: parent.right
                anchors.leftMargin: (box.skin.padding - width) / 2
                anchors.top: parent.top
                anchors.bottom: parent.bottom
            }
        }
        Row {
            id: buttons
            objectName: "buttons"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: box.skin.buttonSpacing
            Repeater {
                model: box.buttonModel
                delegate: PanelButton {
                    // modelData would be a copy without the entry's functions.
                    readonly property var entry: box.buttonModel[index]
                    objectName: "button" + index
                    text: entry.name
                    skin: entry.ActivePath ? Skin.body.activePanelButton : Skin.body.panelButton
                    onClicked: box.activate(entry)
                }
            }
        }
        TextCustom {
            id: extra
            objectName: "extraText"
            width: parent.width
            visible: box.extraText !== ""
            text: box.extraText
            wrapMode: Text.Wrap
            horizontalAlignment: box.horizontalAlignment
            color: box.skin.extraFontColor
            font.pixelSize: box.skin.extraFontSize
            font.family: Skin.header.defaultFontName
        }
    }
}
