import QtQuick 2.4
import QelSkin 1.0

// The frame of every screen, panel and wizard page: a header with a title,
// optional header components and buttons, above the content. The panel takes
// every mouse event on its area. startResize() opens a resize and move
// overlay over the panel in flyoutFog.
Rectangle {
    id: panel

    property var panelSkin: Skin.body.panel
    property string title: "_title_"
    property string subTitle
    default property alias content: contentArea.data
    property alias clipContent: contentArea.clip
    property bool exception: false
    property bool system: false
    property bool plusButtonVisible: false
    property bool configureButtonVisible: false
    property bool closeButtonVisible: false
    property bool grabberVisible: false
    property bool grabberEnabled: true
    property bool separatorVisible: true
    property bool headerVisible: true
    property bool isOverlay: false
    property color headerColorTop: system ? panelSkin.header.bgColorSystemTop : panelSkin.header.bgColorUnitTop
    property color headerColorBottom: system ? panelSkin.header.bgColorSystemBottom
                                             : panelSkin.header.bgColorUnitBottom
    property color bodyColorTop: panelSkin.body.bgColorTop
    property color bodyColorBottom: panelSkin.body.bgColorBottom
    property Component subHeaderComponent: null
    property Component preTitleHeaderComponent: null
    property bool plusButtonAtLeft: panelSkin.header.plusButton.anchorLeft
    property int resizeMode: 0
    property real minWidth: 0
    property real maxWidth: parent ? parent.width : 0
    property real minHeight: 0
    property real maxHeight: parent ? parent.height : 0
    property bool showGrabberPressed: false
    // The resize overlay while it is open: it lies in flyoutFog, outside the
    // panel, and goes with the panel (a status panel whose content changed).
    property Item openResizeOverlay: null
    readonly property real headerHeight: headerVisible ? panelSkin.header.height : 0
    readonly property bool hasSeparator: headerVisible && separatorVisible && panelSkin.header.separatorEnabled
    readonly property alias header: headerItem
    readonly property alias subHeader: subHeaderLoader
    // The width the header leaves the sub-header, between the title and
    // the buttons: a sub-header of names elides within it.
    readonly property real subHeaderRoom: Math.max(0, headerItem.width - titleRow.x - subHeaderLoader.x
                                                   - titleRow.spacing - buttonRow.width
                                                   - panelSkin.header.padding)

    signal plusButtonClicked(int posX, int posY)
    signal configureButtonClicked()
    signal closeButtonClicked()
    signal grabberClicked()
    signal grabberLongPressed()
    signal headerLongPressed()
    signal removeButtonClicked()
    signal resizePanel(int wd, int hg)
    signal dragStarted()
    signal dragFinished()

    // Opens the resize overlay; returns it.
    function startResize() {
        var p = panel.mapToItem(flyoutFog, 0, 0)
        flyoutFog.fogVisible = false
        openResizeOverlay = resizeOverlay.createObject(flyoutFog, { x: p.x, y: p.y, width: panel.width,
                                                                    height: panel.height })
        return openResizeOverlay
    }
    // Where pop-up v goes in item p beside the sub-header: left of it when v
    // is wider than the room right of it, else right of it; centred on it.
    // It stays in the header, clear of the header's buttons and, where
    // there is room, of the title: never over a neighbouring panel.
    function getPositionInSubHeader(p, v) {
        var area = subHeaderLoader.mapToItem(p, 0, 0, subHeaderLoader.width, subHeaderLoader.height)
        var room = headerItem.width - (titleRow.x + subHeaderLoader.x + subHeaderLoader.width) - buttonRow.width
        var x = v.width > room ? area.x - v.width
                               : area.x + area.width + panelSkin.header.spacing + panelSkin.header.subHeaderPadding
        var first = headerItem.mapToItem(p, panelSkin.header.padding, 0).x
        var afterTitle = titleText.mapToItem(p, titleText.width + panelSkin.header.spacing, 0).x
        var last = buttonRow.mapToItem(p, 0, 0).x - panelSkin.header.spacing - v.width
        x = Math.max(afterTitle <= last ? afterTitle : first, Math.min(x, last))
        return Qt.point(x, area.y + (area.height - v.height) / 2)
    }
    function isInsideGrabber(x, y) {
        if (!grabber.visible)
            return false
        var q = grabber.mapFromItem(panel, x, y)
        return q.x >= 0 && q.y >= 0 && q.x < grabber.width && q.y < grabber.height
    }
    // The header item at the panel point (x, y), or null.
    function objectAt(x, y) {
        var q = headerItem.mapFromItem(panel, x, y)
        var item = headerItem.childAt(q.x, q.y)
        if (item === buttonRow || item === titleRow) {
            var r = item.mapFromItem(headerItem, q.x, q.y)
            return item.childAt(r.x, r.y)
        }
        return item
    }

    color: panelSkin.body.gradient ? "transparent" : panelSkin.bgColor
    gradient: panelSkin.body.gradient ? fill : null
    border.width: isOverlay ? panelSkin.overlayBorderWidth : panelSkin.borderWidth
    border.color: isOverlay ? panelSkin.overlayBorderColor : panelSkin.borderColor
    radius: panelSkin.radius
    states: State { name: "edit" }

    Component.onDestruction: {
        if (openResizeOverlay)
            openResizeOverlay.destroy()
    }

    Gradient {
        id: fill
        readonly property real headerEnd: panel.height > 0 ? Math.min(1, panel.headerHeight / panel.height) : 0
        GradientStop { position: 0; color: panel.headerColorTop }
        GradientStop { position: fill.headerEnd; color: panel.headerColorBottom }
        GradientStop { position: Math.min(1, fill.headerEnd + (panel.height > 0 ? 1 / panel.height : 0)); color: panel.bodyColorTop }
        GradientStop { position: 1; color: panel.bodyColorBottom }
    }

    // Takes what the content leaves, so nothing behind the panel reacts.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onWheel: wheel.accepted = true
    }

    Rectangle {
        id: headerItem
        objectName: "header"
        width: parent.width
        height: panel.headerHeight
        visible: panel.headerVisible
        color: "transparent"
        gradient: panel.panelSkin.body.gradient ? null : headerFill
        Gradient {
            id: headerFill
            GradientStop { position: 0; color: panel.headerColorTop }
            GradientStop { position: 1; color: panel.headerColorBottom }
        }

        MouseArea {
            anchors.fill: parent
            onPressAndHold: panel.headerLongPressed()
        }

        Row {
            id: titleRow
            anchors.left: parent.left
            anchors.leftMargin: panel.panelSkin.header.padding
            anchors.verticalCenter: parent.verticalCenter
            spacing: panel.panelSkin.header.spacing

            BaseButton {
                id: plusLeft
                objectName: "plusButtonLeft"
                anchors.verticalCenter: parent.verticalCenter
                width: panel.panelSkin.header.buttonSize
                height: width
                visible: panel.plusButtonVisible && panel.plusButtonAtLeft
                image: Skin.imagePath(panel.panelSkin.header.plusButton.icon)
                onClicked: {
                    var c = mapToItem(panel, width / 2, height / 2)
                    panel.plusButtonClicked(c.x, c.y)
                }
            }
            Loader {
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: panel.preTitleHeaderComponent
                active: panel.preTitleHeaderComponent !== null
            }
            TextCustom {
                id: titleText
                objectName: "title"
                anchors.verticalCenter: parent.verticalCenter
                text: panel.title.toUpperCase()
                color: panel.panelSkin.header.title.fontColor
                font.pixelSize: panel.panelSkin.header.title.fontSize
                font.weight: panel.panelSkin.header.title.fontWeight
                font.family: Skin.header.defaultFontName
            }
            Loader {
                id: subHeaderLoader
                objectName: "subHeader"
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: panel.subHeaderComponent
                active: panel.subHeaderComponent !== null
                visible: panel.state !== "edit"
            }
        }

        TextCustom {
            objectName: "subTitle"
            anchors.left: parent.left
            anchors.leftMargin: panel.panelSkin.header.padding
            anchors.bottom: parent.bottom
            visible: panel.panelSkin.header.subTitle !== undefined && panel.subTitle !== ""
            text: panel.subTitle
            color: !visible ? "transparent" : panel.exception ? panel.panelSkin.header.subTitle.fontExceptionColor
                                                                : panel.panelSkin.header.subTitle.fontColor
            font.pixelSize: visible ? panel.panelSkin.header.subTitle.fontSize : 1
            font.family: Skin.header.defaultFontName
        }

        Row {
            id: buttonRow
            anchors.right: parent.right
            anchors.rightMargin: panel.panelSkin.header.padding
            anchors.verticalCenter: parent.verticalCenter
            spacing: panel.panelSkin.header.spacing

            BaseButton {
                objectName: "plusButton"
                anchors.verticalCenter: parent.verticalCenter
                width: panel.panelSkin.header.buttonSize
                height: width
                visible: panel.plusButtonVisible && !panel.plusButtonAtLeft
                image: Skin.imagePath(panel.panelSkin.header.plusButton.icon)
                onClicked: {
                    var c = mapToItem(panel, width / 2, height / 2)
                    panel.plusButtonClicked(c.x, c.y)
                }
            }
            BaseButton {
                objectName: "configureButton"
                anchors.verticalCenter: parent.verticalCenter
                width: panel.panelSkin.header.buttonSize
                height: width
                visible: panel.configureButtonVisible
                image: Skin.imagePath(panel.panelSkin.header.configureButton.icon)
                onClicked: panel.configureButtonClicked()
            }
            BaseButton {
                objectName: "closeButton"
                anchors.verticalCenter: parent.verticalCenter
                width: panel.panelSkin.header.buttonSize
                height: width
                visible: panel.closeButtonVisible
                image: Skin.imagePath(panel.panelSkin.header.closeButton.icon)
                onClicked: panel.closeButtonClicked()
            }
            BaseButton {
                id: grabber
                objectName: "grabber"
                anchors.verticalCenter: parent.verticalCenter
                width: panel.panelSkin.header.buttonSize
                height: width
                visible: panel.grabberVisible
                enabled: panel.grabberEnabled
                longPressEnabled: true
                image: Skin.imagePath(panel.showGrabberPressed ? panel.panelSkin.header.grabber.iconPressed
                                                               : panel.panelSkin.header.grabber.icon)
                pressedImage: Skin.imagePath(panel.panelSkin.header.grabber.iconPressed)
                onClicked: panel.grabberClicked()
                onLongPress: panel.grabberLongPressed()
            }
        }
    }

    Rectangle {
        id: separator
        objectName: "separator"
        anchors.top: headerItem.bottom
        width: parent.width
        height: panel.hasSeparator ? panel.panelSkin.header.separator.height : 0
        visible: panel.hasSeparator
        color: panel.panelSkin.header.separator.color
    }

    Item {
        id: contentArea
        objectName: "contentArea"
        anchors { top: separator.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
    }

    Component {
        id: resizeOverlay

        Item {
            id: overlay
            objectName: "resizeOverlay"

            readonly property var handleSkin: panel.panelSkin.resizeHandle
            readonly property real removeSize: panel.panelSkin.header.buttonSize
            property point pressPoint
            property rect startFrame

            function hide() {
                destroy()
            }
            function close() {
                visible = false
                destroy()
            }
            function clamp(v, lo, hi) {
                return Math.max(lo, Math.min(hi, v))
            }
            function resizeBy(dx, dy) {
                var mode = panel.resizeMode
                var s = startFrame
                if (mode & Qt.LeftEdge) {
                    frame.width = clamp(s.width - dx, panel.minWidth, panel.maxWidth)
                    frame.x = s.x + s.width - frame.width
                }
                if (mode & Qt.RightEdge)
                    frame.width = clamp(s.width + dx, panel.minWidth, panel.maxWidth)
                if (mode & Qt.TopEdge) {
                    frame.height = clamp(s.height - dy, panel.minHeight, panel.maxHeight)
                    frame.y = s.y + s.height - frame.height
                }
                if (mode & Qt.BottomEdge)
                    frame.height = clamp(s.height + dy, panel.minHeight, panel.maxHeight)
            }

            MouseArea {
                objectName: "resizeArea"
                anchors.fill: parent
                onPressed: {
                    overlay.pressPoint = Qt.point(mouse.x, mouse.y)
                    overlay.startFrame = Qt.rect(frame.x, frame.y, frame.width, frame.height)
                }
                onPositionChanged: overlay.resizeBy(mouse.x - overlay.pressPoint.x, mouse.y - overlay.pressPoint.y)
                onReleased: {
                    overlay.close()
                    panel.resizePanel(frame.width, frame.height)
                }
            }

            Rectangle {
                id: frame
                objectName: "frame"
                width: overlay.width
                height: overlay.height
                color: "transparent"
                border.width: overlay.handleSkin.border.width
                border.color: overlay.handleSkin.border.color

                Rectangle {
                    anchors.fill: parent
                    anchors.margins: parent.border.width
                    color: overlay.handleSkin.centerColor
                    opacity: overlay.handleSkin.opacity
                }
                Repeater {
                    // Corners and edge midpoints, as fractions of the frame.
                    model: [[0, 0], [0.5, 0], [1, 0], [1, 0.5], [1, 1], [0.5, 1], [0, 1], [0, 0.5]]
                    delegate: Rectangle {
                        readonly property real size: overlay.handleSkin.size
                        width: size
                        height: size
                        color: overlay.handleSkin.color
                        x: modelData[0] === 0 ? -size - 2 : modelData[0] === 1 ? frame.width + 2
                                                                              : (frame.width - size) / 2
                        y: modelData[1] === 0 ? -size - 2 : modelData[1] === 1 ? frame.height + 2
                                                                              : (frame.height - size) / 2
                    }
                }
                Rectangle {
                    objectName: "dragCircle"
                    width: 3 * overlay.removeSize
                    height: width
                    radius: width / 2
                    anchors.centerIn: parent
                    color: overlay.handleSkin.dragCircleColor
                    opacity: overlay.handleSkin.dragCircleOpacity
                    MouseArea {
                        anchors.fill: parent
                        drag.target: panel
                        onPressed: {
                            panel.dragStarted()
                            overlay.opacity = 0
                        }
                        onReleased: {
                            overlay.close()
                            panel.dragFinished()
                        }
                    }
                }
                BaseButton {
                    objectName: "removeButton"
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: overlay.handleSkin.deleteButtonPadding
                    width: overlay.removeSize
                    height: width
                    image: Skin.imagePath(panel.panelSkin.header.closeButton.icon)
                    onClicked: {
                        overlay.close()
                        panel.removeButtonClicked()
                    }
                }
            }
        }
    }
}
