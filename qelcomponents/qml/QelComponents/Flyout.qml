import QtQuick 2.4
import QelSkin 1.0

// A pop-up box with a title bar and an arrow that points at the spot it was
// shown for. show(x, y) takes fog coordinates of that spot.
Canvas {
    id: flyout

    property var skin: Skin.body.flyout
    default property alias content: contentArea.data
    property string titleText
    property bool rightArrow: true
    property bool headerButtonVisible: false
    property url headerButtonIcon: ""
    // How far the arrow was moved down to follow a box moved up.
    property real arrowOffset: 0
    readonly property real arrowWidth: skin.arrowWidth
    readonly property real arrowHeight: skin.arrowHeight
    readonly property real bodyX: rightArrow ? 0 : arrowWidth
    readonly property real bodyWidth: width - arrowWidth
    property Item _home: null

    signal headerButtonClicked()

    function show(px, py) {
        var host = flyoutFog
        if (!_home && parent !== host)
            _home = parent
        arrowOffset = 0
        if (rightArrow && px - width < 0)
            rightArrow = false
        x = rightArrow ? px - width : px
        y = py - skin.arrowTopMargin - arrowHeight / 2
        var overflow = y + height - host.height
        if (overflow > 0) {
            y -= overflow
            arrowOffset = overflow
        }
        parent = host
        host.fogVisible = true
        visible = true
        requestPaint()
    }
    function hide() {
        visible = false
        parent = _home
    }

    implicitWidth: skin.width
    implicitHeight: skin.height
    visible: false

    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()
    onRightArrowChanged: requestPaint()
    onArrowOffsetChanged: requestPaint()
    onSkinChanged: requestPaint()

    onPaint: {
        var ctx = getContext("2d")
        ctx.reset()
        var b = skin.borderWidth
        var left = bodyX + b / 2
        var right = bodyX + bodyWidth - b / 2
        var top = b / 2
        var bottom = height - b / 2
        var arrowTop = skin.arrowTopMargin + arrowOffset
        var arrowMid = arrowTop + arrowHeight / 2
        ctx.beginPath()
        ctx.moveTo(left, top)
        ctx.lineTo(right, top)
        if (rightArrow) {
            ctx.lineTo(right, arrowTop)
            ctx.lineTo(width - b / 2, arrowMid)
            ctx.lineTo(right, arrowTop + arrowHeight)
        }
        ctx.lineTo(right, bottom)
        ctx.lineTo(left, bottom)
        if (!rightArrow) {
            ctx.lineTo(left, arrowTop + arrowHeight)
            ctx.lineTo(b / 2, arrowMid)
            ctx.lineTo(left, arrowTop)
        }
        ctx.closePath()
        if (skin.bgGradient !== undefined) {
            var gradient = ctx.createLinearGradient(0, 0, 0, height)
            for (var i = 0; i < skin.bgGradient.length; ++i)
                gradient.addColorStop(skin.bgGradient[i].position, skin.bgGradient[i].color)
            ctx.fillStyle = gradient
        } else {
            ctx.fillStyle = skin.bgColor
        }
        ctx.fill()
        ctx.lineWidth = b
        ctx.strokeStyle = skin.borderColor
        ctx.stroke()
    }

    // Presses inside the box stay with it.
    MouseArea {
        x: flyout.bodyX
        width: flyout.bodyWidth
        height: parent.height
    }

    Item {
        id: titleBar
        objectName: "titleBar"
        x: flyout.bodyX + flyout.skin.padding
        y: flyout.skin.borderWidth
        width: flyout.bodyWidth - 2 * flyout.skin.padding
        height: flyout.skin.title.height

        TextCustom {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - (headerButton.visible ? headerButton.width : 0)
            text: flyout.titleText
            elide: Text.ElideRight
            color: flyout.skin.title.fontColor
            font.pixelSize: flyout.skin.title.fontSize
            font.weight: flyout.skin.title.fontWeight
            font.family: Skin.header.defaultFontName
        }
        BaseButton {
            id: headerButton
            objectName: "headerButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: flyout.skin.headerButtonSize
            height: flyout.skin.headerButtonSize
            visible: flyout.headerButtonVisible
            image: flyout.headerButtonIcon
            onClicked: flyout.headerButtonClicked()
        }
    }

    Item {
        id: contentArea
        objectName: "contentArea"
        x: flyout.bodyX + flyout.skin.padding
        y: titleBar.y + titleBar.height
        width: flyout.bodyWidth - 2 * flyout.skin.padding
        height: flyout.height - y - flyout.skin.padding
    }
}
