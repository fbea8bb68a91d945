import QtQuick 2.4
import QelSkin 1.0

// A value slider between minus and plus buttons. The value stays within
// [minimum, maximum]; what is shown is rounded to the step as
// floor(v / step + step / 2) * step, with digitsNum decimals when set.
Item {
    id: slider

    property var skin: Skin.body.sliderControl
    property real minimum: 0
    property real maximum: 100
    property real value: 0
    readonly property real visibleValue: roundValue(value)
    readonly property string visibleTextValue: formatValue(value)
    property real step: 1.0
    property real buttonStep: step
    property var digitsNum
    property bool showMinMaxValues: false
    property bool toolTipAlwaysVisible: false
    property bool disableToolTip: false
    property string measurementUnitLeft
    property string measurementUnitRight
    property string unitDescription
    property bool showMeasurementUnits: false
    property bool showMinMax: true
    property bool readOnly: false
    readonly property real ballSize: skin.ballSize
    readonly property real railWidth: Math.max(0, width - 2 * skin.buttonSize - 2 * skin.spacing)
    readonly property real travel: railWidth - ballSize
    readonly property real handleX: maximum > minimum && travel > 0
                                    ? (value - minimum) * travel / (maximum - minimum) : 0
    property bool toolTipShown: false
    property bool _clamping: false

    function roundValue(v) {
        var rounded = Math.floor(v / step + step / 2) * step
        return digitsNum !== undefined && digitsNum !== null ? Number(rounded.toFixed(digitsNum)) : rounded
    }
    function formatValue(v) {
        var rounded = Math.floor(v / step + step / 2) * step
        return digitsNum !== undefined && digitsNum !== null ? rounded.toFixed(digitsNum) : String(rounded)
    }
    function clamp() {
        if (_clamping)
            return
        _clamping = true
        var lo = Math.min(minimum, maximum)
        var hi = Math.max(minimum, maximum)
        if (value < lo)
            value = lo
        else if (value > hi)
            value = hi
        _clamping = false
    }
    // The value at rail position x (the handle's left edge).
    function valueAt(x) {
        if (travel <= 0)
            return 0
        return roundValue(minimum + x * (maximum - minimum) / travel)
    }
    function showToolTipNow() {
        if (disableToolTip)
            return
        toolTipShown = true
        hideTimer.restart()
    }
    function press() {
        if (!disableToolTip)
            showTimer.restart()
    }
    function changeBy(delta) {
        value = roundValue(value + delta)
        showToolTipNow()
    }

    implicitWidth: 2 * skin.buttonSize + 4 * ballSize + 2 * skin.spacing
    implicitHeight: readOnly ? skin.readOnlyHeight : skin.height + skin.toolTip.height + skin.spacing
    onValueChanged: clamp()
    onMinimumChanged: clamp()
    onMaximumChanged: clamp()

    Timer {
        id: showTimer
        interval: slider.skin.toolTip.showInterval
        onTriggered: slider.showToolTipNow()
    }
    Timer {
        id: hideTimer
        interval: slider.skin.toolTip.hideInterval
        onTriggered: slider.toolTipShown = false
    }

    TextCustom {
        objectName: "readOnlyText"
        anchors.verticalCenter: parent.verticalCenter
        visible: slider.readOnly
        text: slider.visibleTextValue
              + (slider.showMeasurementUnits && slider.measurementUnitRight !== "" ? " " + slider.measurementUnitRight : "")
              + (slider.unitDescription !== "" ? " " + slider.unitDescription : "")
        color: slider.skin.fontColor
        font.pixelSize: slider.skin.fontSize
        font.family: Skin.header.defaultFontName
    }

    Item {
        id: controls
        visible: !slider.readOnly
        y: slider.skin.toolTip.height + slider.skin.spacing
        width: parent.width
        height: slider.skin.height

        // Buttons and rail on top, their labels below them.
        BaseButton {
            id: minus
            objectName: "minusButton"
            width: slider.skin.buttonSize
            height: slider.skin.buttonSize
            image: Skin.imagePath(slider.skin.minusIcon)
            autoRepeat: true
            autoRepeatInterval: 50
            onPressedChanged: if (pressed) slider.showToolTipNow()
            onClicked: slider.changeBy(-slider.buttonStep)
        }

        Item {
            id: rail
            objectName: "rail"
            x: slider.skin.buttonSize + slider.skin.spacing
            width: slider.railWidth
            height: slider.skin.buttonSize

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: slider.skin.grooveHeight
                radius: height / 2
                color: slider.skin.grooveColor
                Rectangle {
                    width: handle.x + handle.width / 2
                    height: parent.height
                    radius: parent.radius
                    color: slider.skin.fillColor
                }
            }
            MouseArea {
                anchors.fill: parent
                onPressed: {
                    slider.press()
                    slider.value = slider.valueAt(Math.max(0, Math.min(slider.travel, mouse.x - slider.ballSize / 2)))
                }
            }
            Rectangle {
                id: handle
                objectName: "handle"
                x: slider.handleX
                anchors.verticalCenter: parent.verticalCenter
                width: slider.ballSize
                height: slider.ballSize
                radius: width / 2
                color: slider.skin.handleColor

                MouseArea {
                    id: handleMouse
                    anchors.fill: parent
                    property real grabX: 0
                    onPressed: {
                        grabX = mouse.x
                        slider.press()
                    }
                    onPositionChanged: {
                        var x = handle.x + mouse.x - grabX
                        slider.value = slider.valueAt(Math.max(0, Math.min(slider.travel, x)))
                        slider.showToolTipNow()
                    }
                }
            }

            // The rounded value above the handle.
            Rectangle {
                id: toolTip
                objectName: "toolTip"
                readonly property bool shown: !slider.disableToolTip && (slider.toolTipAlwaysVisible || slider.toolTipShown)
                width: slider.skin.toolTip.width
                height: slider.skin.toolTip.height
                x: handle.x + (handle.width - width) / 2
                y: -height - slider.skin.spacing
                radius: 4
                color: slider.skin.toolTip.color
                opacity: shown ? 1 : 0
                Behavior on opacity {
                    NumberAnimation {
                        duration: toolTip.opacity < 0.5 ? slider.skin.toolTip.fadeInDuration
                                                        : slider.skin.toolTip.fadeOutDuration
                    }
                }
                TextCustom {
                    anchors.centerIn: parent
                    text: slider.visibleTextValue
                    color: slider.skin.toolTip.fontColor
                    font.pixelSize: slider.skin.toolTip.fontSize
                    font.family: Skin.header.defaultFontName
                }
            }

            TextCustom {
                objectName: "unitDescription"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.bottom
                visible: slider.unitDescription !== ""
                text: slider.unitDescription
                color: slider.skin.labelFontColor
                font.pixelSize: slider.skin.labelFontSize
                font.family: Skin.header.defaultFontName
            }
        }

        BaseButton {
            id: plus
            objectName: "plusButton"
            anchors.right: parent.right
            width: slider.skin.buttonSize
            height: slider.skin.buttonSize
            image: Skin.imagePath(slider.skin.plusIcon)
            autoRepeat: true
            autoRepeatInterval: 50
            onPressedChanged: if (pressed) slider.showToolTipNow()
            onClicked: slider.changeBy(slider.buttonStep)
        }

        TextCustom {
            objectName: "minLabel"
            anchors.top: minus.bottom
            anchors.left: minus.left
            text: (slider.showMinMaxValues ? slider.formatValue(slider.minimum) : "")
                  + (slider.showMeasurementUnits ? slider.measurementUnitLeft : "")
                  + (slider.showMinMax ? " " + qsTr("MIN") : "")
            color: slider.skin.labelFontColor
            font.pixelSize: slider.skin.labelFontSize
            font.family: Skin.header.defaultFontName
        }
        TextCustom {
            objectName: "maxLabel"
            anchors.top: plus.bottom
            anchors.right: plus.right
            text: (slider.showMinMaxValues ? slider.formatValue(slider.maximum) : "")
                  + (slider.showMeasurementUnits ? " " + slider.measurementUnitRight : "")
                  + (slider.showMinMax ? " " + qsTr("MAX") : "")
            color: slider.skin.labelFontColor
            font.pixelSize: slider.skin.labelFontSize
            font.family: Skin.header.defaultFontName
        }
    }
}
