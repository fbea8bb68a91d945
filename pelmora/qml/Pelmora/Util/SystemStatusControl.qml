import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The status dial: an upper and a lower meter around a centre table. Each
// meter has a threshold handle that can be dragged around the dial once a
// press-and-hold made it editable (unless the dial is read-only).
Item {
    id: control

    readonly property var skin: Skin.drawer.systemStatusControl

    property bool editMode: false
    property int editTime: skin.editTime
    property bool readOnly: true
    property bool viewOnly: false
    property bool configure: false

    property real topProgress: 0
    property var topValue
    property real topThresholdValue: 0
    property real topCriticalRed: 0
    property bool topMeterForward: true
    property bool topUnavailable: false
    property bool topAsPrecent: true
    property string topTitle
    property string topSubTitle

    property real bottomProgress: 0
    property var bottomValue
    property real bottomThresholdValue: 0
    property real bottomCriticalRed: 0
    property bool bottomMeterForward: false
    property bool bottomUnavailable: false
    property bool bottomAsPrecent: true
    property string bottomTitle
    property string bottomSubTitle

    property int numMarks: 9
    property var markLabels: ["0%", "", "", "", "50%", "", "", "", "100%"]
    property real maxTopProgress: 1.2
    property real minBottomProgress: 0
    property real maxBottomProgress: 1.0
    property int longPressTime: 5000

    // Whether a handle is being moved, and the threshold from before.
    property bool topEditing: false
    property bool bottomEditing: false
    property real topRemembered: 0
    property real bottomRemembered: 0

    readonly property real centerX: 137.5
    readonly property real centerY: 137.5
    readonly property real degreeDelta: skin.degreeDelta
    readonly property real semicircle: skin.semicircle

    // What the meters show: the upper progress up to its maximum, the lower
    // one as a fraction of its range (nothing for an empty range).
    readonly property real topMeterProgress: Math.min(topProgress, maxTopProgress)
    readonly property real bottomMeterProgress: maxBottomProgress - minBottomProgress > 0
                                                ? bottomProgress / (maxBottomProgress - minBottomProgress) : 0
    readonly property color topMeterColor: meterColor(topMeterProgress, topThresholdValue, topCriticalRed,
                                                      topMeterForward)
    readonly property color bottomMeterColor: meterColor(bottomMeterProgress, bottomThresholdValue,
                                                         bottomCriticalRed, bottomMeterForward)

    signal remove()
    signal longPress()
    signal topPressed()
    signal bottomPressed()
    signal centerPressed()
    signal centerLongPressed()

    // A forward meter warns from its threshold up and is critical from the
    // critical value up; a reverse meter is normal down to its threshold,
    // warns down to the critical value and is critical below it.
    function meterColor(progress, threshold, critical, forward) {
        var colors = Skin.header.tabBar.tab.statusMessage
        if (forward)
            return progress < threshold ? colors.normalBgColor
                 : progress < critical ? colors.alarmBgColor : colors.faultBgColor
        return progress >= threshold ? colors.normalBgColor
             : progress >= critical ? colors.alarmBgColor : colors.faultBgColor
    }
    // A fraction as a whole percentage: rounded to two decimals, times 100.
    function percentNumber(fraction) {
        return Math.round(Math.round(fraction * 100) / 100 * 100)
    }
    function percentText(fraction) {
        return percentNumber(fraction) + "%"
    }
    function valueText(unavailable, asPercent, progress, value) {
        if (unavailable)
            return "---"
        if (asPercent)
            return percentText(progress)
        return value === undefined || value === null ? "" : String(value)
    }
    // Angle of a touch point around the dial centre, in degrees counter-
    // clockwise from the right, 0 to 360.
    function touchAngle(x, y) {
        var a = Math.atan2(centerY - y, x - centerX) * 180 / Math.PI
        return a < 0 ? a + 360 : a
    }
    // The threshold a touch at (x, y) gives the upper or the lower handle.
    function thresholdAt(x, y, upper) {
        var a = touchAngle(x, y)
        var range = semicircle - 2 * degreeDelta
        if (upper) {
            if (a > semicircle)
                a = a > 1.5 * semicircle ? 0 : semicircle
            a = Math.max(degreeDelta, Math.min(semicircle - degreeDelta, a))
            return (semicircle - degreeDelta - a) / range
        }
        if (a < semicircle)
            a = a < 0.5 * semicircle ? 2 * semicircle : semicircle
        a = Math.max(semicircle + degreeDelta, Math.min(2 * semicircle - degreeDelta, a))
        return (a - semicircle - degreeDelta) / range
    }
    function topHandleAngle(threshold) {
        return semicircle - (threshold * (semicircle - 2 * degreeDelta) + degreeDelta)
    }
    function bottomHandleAngle(threshold) {
        return threshold * (semicircle - 2 * degreeDelta) + semicircle + degreeDelta
    }
    function setThreshold(upper, value) {
        value = Math.max(0, Math.min(1, value))
        if (upper)
            topThresholdValue = value
        else
            bottomThresholdValue = value
    }
    // Plus and minus: one hundredth, clamped to 0 and 1.
    function stepThreshold(upper, delta) {
        setThreshold(upper, Math.round(((upper ? topThresholdValue : bottomThresholdValue) + delta) * 100) / 100)
    }
    function startEditing(upper) {
        if (readOnly)
            return
        if (upper) {
            topRemembered = topThresholdValue
            topEditing = true
        } else {
            bottomRemembered = bottomThresholdValue
            bottomEditing = true
        }
    }
    function endEditing(upper) {
        if (upper) {
            topEditing = false
            topRemembered = topThresholdValue
        } else {
            bottomEditing = false
            bottomRemembered = bottomThresholdValue
        }
    }

    width: skin.width
    height: skin.height

    ArcScale {
        objectName: "topScale"
        anchors.centerIn: parent
        radius: control.skin.arcScale.radius
        isTopItem: true
        progress: control.topUnavailable ? 0 : control.topMeterProgress
        fillColor: control.topMeterColor
        numMarks: control.numMarks
        markLabels: control.markLabels
    }
    ArcScale {
        objectName: "bottomScale"
        anchors.centerIn: parent
        radius: control.skin.arcScale.radius
        isTopItem: false
        progress: control.bottomUnavailable ? 0 : control.bottomMeterProgress
        fillColor: control.bottomMeterColor
        numMarks: control.numMarks
        markLabels: control.markLabels
    }

    // A meter tab: title, value and sub-title, or the threshold with plus
    // and minus while the meter's handle is moved.
    component MeterTab: Item {
        id: tab
        property bool upper: true
        readonly property bool editing: upper ? control.topEditing : control.bottomEditing
        readonly property real threshold: upper ? control.topThresholdValue : control.bottomThresholdValue
        readonly property real remembered: upper ? control.topRemembered : control.bottomRemembered

        x: control.centerX - width / 2
        y: upper ? control.centerY - control.skin.tabDistance - height : control.centerY + control.skin.tabDistance
        width: control.skin.tabWidth
        height: control.skin.tabHeight

        MouseArea {
            anchors.fill: parent
            onClicked: tab.upper ? control.topPressed() : control.bottomPressed()
        }
        Column {
            anchors.centerIn: parent
            visible: !tab.editing
            Text {
                objectName: "title"
                textFormat: Text.PlainText
                anchors.horizontalCenter: parent.horizontalCenter
                text: tab.upper ? control.topTitle : control.bottomTitle
                color: control.skin.fontColor
                font.pixelSize: control.skin.titleFontSize
                font.family: Skin.body.text.fontName
            }
            Text {
                objectName: "value"
                textFormat: Text.PlainText
                anchors.horizontalCenter: parent.horizontalCenter
                text: tab.upper
                      ? control.valueText(control.topUnavailable, control.topAsPrecent, control.topProgress, control.topValue)
                      : control.valueText(control.bottomUnavailable, control.bottomAsPrecent, control.bottomProgress,
                                          control.bottomValue)
                color: control.skin.fontColor
                font.pixelSize: control.skin.valueFontSize
                font.bold: true
                font.family: Skin.body.text.fontName
            }
            Text {
                objectName: "subTitle"
                textFormat: Text.PlainText
                anchors.horizontalCenter: parent.horizontalCenter
                text: tab.upper ? control.topSubTitle : control.bottomSubTitle
                color: control.skin.subFontColor
                font.pixelSize: control.skin.subTitleFontSize
                font.family: Skin.body.text.fontName
            }
        }
        Column {
            objectName: "threshold"
            anchors.centerIn: parent
            visible: tab.editing
            Text {
                objectName: "currentThreshold"
                textFormat: Text.PlainText
                anchors.horizontalCenter: parent.horizontalCenter
                horizontalAlignment: Text.AlignHCenter
                text: (qsTr("Current Threshold\n %1%") + Presentation.translationToken)
                      .arg(control.percentNumber(tab.remembered))
                color: control.skin.subFontColor
                font.pixelSize: control.skin.subTitleFontSize
                font.family: Skin.body.text.fontName
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 6
                BaseButton {
                    objectName: "minus"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 20
                    height: 20
                    image: Skin.imagePath("Minus.png")
                    onClicked: control.stepThreshold(tab.upper, -0.01)
                }
                Text {
                    objectName: "newThreshold"
                    textFormat: Text.PlainText
                    text: control.percentNumber(tab.threshold) + "%"
                    color: control.skin.fontColor
                    font.pixelSize: control.skin.valueFontSize
                    font.bold: true
                    font.family: Skin.body.text.fontName
                }
                BaseButton {
                    objectName: "plus"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 20
                    height: 20
                    image: Skin.imagePath("Plus.png")
                    onClicked: control.stepThreshold(tab.upper, 0.01)
                }
            }
        }
    }

    MeterTab {
        objectName: "topTab"
        upper: true
    }
    MeterTab {
        objectName: "bottomTab"
        upper: false
    }

    // The centre: the status control presenter's table, or why it is empty.
    Item {
        id: centre
        objectName: "centre"
        readonly property var table: Presentation.statusControl ? Presentation.statusControl.statusControlTableModel : null
        readonly property bool notAvailable: Presentation.statusControl ? Presentation.statusControl.dataNotAvailable : true
        x: control.centerX - width / 2
        y: control.centerY - height / 2
        width: control.skin.centerSize
        height: control.skin.centerSize

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: control.skin.centerColor
            border.width: 1
            border.color: control.skin.centerBorderColor
        }
        ListView {
            id: centreList
            objectName: "centreTable"
            anchors.centerIn: parent
            width: parent.width * 0.8
            height: Math.min(contentHeight, parent.height * 0.8)
            interactive: false
            visible: !centre.notAvailable && count > 0
            model: ColumnRolesProxyModel {
                sourceModel: centre.table
            }
            delegate: Row {
                spacing: 4
                anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                Text {
                    textFormat: Text.PlainText
                    text: typeof c0 !== "undefined" && c0 !== undefined ? c0 : ""
                    color: control.skin.subFontColor
                    font.pixelSize: control.skin.centerFontSize
                    font.family: Skin.body.text.fontName
                }
                Text {
                    textFormat: Text.PlainText
                    text: typeof c1 !== "undefined" && c1 !== undefined ? c1 : ""
                    color: control.skin.fontColor
                    font.pixelSize: control.skin.centerFontSize
                    font.bold: true
                    font.family: Skin.body.text.fontName
                }
            }
        }
        Text {
            objectName: "centreMessage"
            textFormat: Text.PlainText
            anchors.centerIn: parent
            visible: !centreList.visible
            text: (centre.notAvailable ? qsTr("Not Available") : qsTr("Unavailable")) + Presentation.translationToken
            color: control.skin.subFontColor
            font.pixelSize: control.skin.centerFontSize
            font.family: Skin.body.text.fontName
        }
        MouseArea {
            objectName: "centreArea"
            anchors.fill: parent
            onPressed: {
                longPressTimer.restart()
                control.editMode = false
            }
            onPressAndHold: {
                if (Presentation.shell
                        && Presentation.shell.userRole >= Presentation.shell.roleFor(IShellPresenter.ChangeLayout))
                    control.editMode = true
                control.centerLongPressed()
            }
            onReleased: longPressTimer.stop()
            onPositionChanged: longPressTimer.stop()
            onCanceled: longPressTimer.stop()
            onClicked: {
                if (control.configure)
                    control.centerPressed()
                else if (Presentation.statusControl)
                    Presentation.statusControl.nextTable()
            }
        }
        BaseButton {
            objectName: "removeButton"
            anchors.centerIn: parent
            visible: control.editMode
            width: control.skin.removeButtonSize
            height: width
            image: Skin.imagePath("RemoveParameterButton.png")
            onClicked: control.remove()
        }
    }
    Timer {
        id: longPressTimer
        interval: control.longPressTime
        onTriggered: {
            control.longPress()
            control.editMode = false
        }
    }

    // A threshold handle, drawn at the top and turned about the dial's
    // centre to its angle; the lower one is mirrored and set apart.
    component ThresholdHandle: Image {
        id: handle
        property bool upper: true
        readonly property bool editing: upper ? control.topEditing : control.bottomEditing
        readonly property real threshold: upper ? control.topThresholdValue : control.bottomThresholdValue
        readonly property real angle: upper ? control.topHandleAngle(threshold) : control.bottomHandleAngle(threshold)
        readonly property real shift: upper ? 0 : control.skin.threshold.delta
        readonly property alias pressed: handleArea.pressed

        // Every change while editing keeps the editing alive a while longer.
        onThresholdChanged: if (editing) editTimer.restart()

        visible: !control.viewOnly
        enabled: !control.readOnly
        source: Skin.imagePath(editing && !control.readOnly ? control.skin.meterThresholdEdit
                                                            : control.skin.meterThreshold)
        x: control.centerX - width / 2
        y: control.centerY - control.skin.arcScale.radius - height / 2 - shift
        transform: [
            Scale {
                origin.x: handle.width / 2
                origin.y: handle.height / 2
                yScale: handle.upper ? 1 : -1
            },
            Rotation {
                origin.x: control.centerX - handle.x
                origin.y: control.centerY - handle.y
                angle: control.skin.startDegree - handle.angle
            }
        ]

        MouseArea {
            id: handleArea
            anchors.fill: parent
            anchors.margins: -8
            onPressAndHold: control.startEditing(handle.upper)
            onPositionChanged: {
                if (!handle.editing)
                    return
                var p = mapToItem(control, mouse.x, mouse.y)
                control.setThreshold(handle.upper, control.thresholdAt(p.x, p.y, handle.upper))
            }
        }
        Timer {
            id: editTimer
            interval: control.editTime
            running: handle.editing
            repeat: true
            onTriggered: {
                if (!handle.pressed)
                    control.endEditing(handle.upper)
            }
        }
    }

    ThresholdHandle {
        id: topHandle
        objectName: "topHandle"
        upper: true
    }
    ThresholdHandle {
        id: bottomHandle
        objectName: "bottomHandle"
        upper: false
    }
}
