import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import "../Shell"
import "../Util"
import "../Util/IdleCard.js" as Card

// The screen saver: a card with the health gauge or bar, the status
// message, the active fault count and the time drifts over the screen and
// bounces off its edges.
Rectangle {
    id: idle

    property bool show: false
    property bool blank: Presentation.shell.backlightOff
    readonly property var skin: Skin.drawer.idleScreen
    readonly property var control: Presentation.statusControl
    readonly property var bar: Presentation.statusBarControl
    property bool gaugeSupported: false
    property bool barSupported: false
    readonly property bool fullyShown: opacity === 1
    // The card's centre relative to the screen's centre, and its direction.
    property real cardX: 0
    property real cardY: 0
    property real angle: skin.startAngle
    readonly property alias card: card
    readonly property alias driftTimer: driftTimer
    readonly property alias readingsTimer: readingsTimer

    function readSupport() {
        gaugeSupported = Presentation.shell.isSupportedComponent(IShellPresenter.HealthGaugeComponent)
        barSupported = Presentation.shell.isSupportedComponent(IShellPresenter.HealthBarComponent)
    }
    // One tick of the drift: bounce, then one pixel on.
    function drift() {
        angle = Card.reflect(angle, cardX, cardY, card.width, card.height, width, height)
        var next = Card.step(angle, cardX, cardY)
        cardX = next.x
        cardY = next.y
    }

    color: skin.color
    opacity: 0
    function fade() {
        if (show) {
            fadeOut.stop()
            fadeIn.restart()
        } else {
            fadeIn.stop()
            fadeOut.restart()
        }
    }

    onShowChanged: fade()
    Component.onCompleted: {
        readSupport()
        // Shown from the start (the frame binds show): a fade started while
        // the animation had no target yet starts again.
        if (show)
            Qt.callLater(fade)
    }

    NumberAnimation { id: fadeIn; target: idle; property: "opacity"; to: 1; duration: idle.skin.enterDuration }
    NumberAnimation { id: fadeOut; target: idle; property: "opacity"; to: 0; duration: idle.skin.exitDuration }

    Connections {
        target: Presentation.shell
        function onSupportedComponentsChanged() { idle.readSupport() }
    }
    MouseArea {
        anchors.fill: parent
    }
    Timer {
        id: driftTimer
        interval: idle.skin.frameInterval
        repeat: true
        running: idle.fullyShown && !idle.blank
        onTriggered: idle.drift()
    }
    Timer {
        id: readingsTimer
        interval: 4000
        repeat: true
        // The gauge's own flag: the card hides with a blank screen, the
        // readings go on.
        running: idle.gaugeSupported
        onTriggered: if (idle.control) idle.control.nextTable()
    }

    Rectangle {
        id: card
        objectName: "idleCard"
        readonly property real step: idle.skin.sizeIncrement
        width: Skin.drawer.systemStatusControl.width + 3 * step
        height: idle.gaugeSupported ? width : width + step
        x: (idle.width - width) / 2 + idle.cardX
        y: (idle.height - height) / 2 + idle.cardY
        visible: idle.fullyShown && !idle.blank
        color: idle.skin.floatingRect.color
        radius: idle.skin.floatingRect.radius
        border.width: 2
        border.color: "white"

        Item {
            id: topRow
            x: 10
            y: 10
            width: parent.width - 20
            height: 32
            StatusMessage {
                objectName: "statusMessage"
                anchors.left: parent.left
                anchors.right: counter.visible ? counter.left : parent.right
                anchors.rightMargin: counter.visible ? 6 : 0
                height: parent.height
            }
            EventCounter {
                id: counter
                objectName: "eventCounter"
                anchors.right: parent.right
                height: 32
                eventCount: Presentation.alarmListPanel ? Presentation.alarmListPanel.activeFaultCount : 0
                visible: eventCount > 0
            }
        }
        SystemStatusControl {
            id: gauge
            objectName: "healthGauge"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: topRow.bottom
            visible: idle.gaugeSupported
            readOnly: true
            viewOnly: true
            readonly property var c: idle.control
            topProgress: c && c.supportsTopAsPercent && c.isTopAvailable ? c.topPercent : 0
            topValue: c ? c.topValue : 0
            topUnavailable: c ? !c.isTopAvailable : true
            topAsPrecent: c ? c.supportsTopAsPercent : false
            topThresholdValue: c ? c.topWarning : 0
            topCriticalRed: c ? c.topCritical : 0
            topTitle: c ? c.topTitle : ""
            topSubTitle: c ? c.topSubTitle : ""
            topMeterForward: c ? c.topMeterDirection === IStatusControlPresenter.FrowardDirection : true
            bottomProgress: c && c.supportsBottomAsPercent && c.isBottomAvailable ? c.bottomPercent : 0
            bottomValue: c ? c.bottomValue : 0
            bottomUnavailable: c ? !c.isBottomAvailable : true
            bottomAsPrecent: c ? c.supportsBottomAsPercent : false
            bottomThresholdValue: c ? c.bottomWarning : 0
            bottomCriticalRed: c ? c.bottomCritical : 0
            bottomTitle: c ? c.bottomTitle : ""
            bottomSubTitle: c ? c.bottomSubTitle : ""
            bottomMeterForward: c ? c.bottomMeterDirection === IStatusControlPresenter.FrowardDirection : false
        }
        SystemStatusBarControl {
            id: barControl
            objectName: "healthBar"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: topRow.bottom
            visible: idle.barSupported && !gauge.visible
            reducedHeight: true
            readonly property var b: idle.bar
            readonly property string token: Presentation.translationToken
            topBarValue: b ? b.topPercent : 0
            topCritical: b ? b.topCritical : 0
            topWarning: b ? b.topWarning : 0
            phaseCritical: b ? b.phaseCritical : 0
            phaseWarning: b ? b.phaseWarning : 0
            topTitle: b ? b.topTitle + token : ""
            phaseTitle: b ? b.phaseTitle + token : ""
            phaseATitle: b ? b.phaseATitle + token : ""
            phaseAValue: b ? b.phaseAValue : 0
            firstAVal: b ? b.firstAVal + token : ""
            firstAUnits: b ? b.firstAUnits + token : ""
            firstASubUnits: b ? b.firstASubUnits + token : ""
            secondAVal: b ? b.secondAVal + token : ""
            secondAUnits: b ? b.secondAUnits + token : ""
            secondASubUnits: b ? b.secondASubUnits + token : ""
            phaseBTitle: b ? b.phaseBTitle + token : ""
            phaseBValue: b ? b.phaseBValue : 0
            firstBVal: b ? b.firstBVal + token : ""
            firstBUnits: b ? b.firstBUnits + token : ""
            firstBSubUnits: b ? b.firstBSubUnits + token : ""
            secondBVal: b ? b.secondBVal + token : ""
            secondBUnits: b ? b.secondBUnits + token : ""
            secondBSubUnits: b ? b.secondBSubUnits + token : ""
            phaseCTitle: b ? b.phaseCTitle + token : ""
            phaseCValue: b ? b.phaseCValue : 0
            firstCVal: b ? b.firstCVal + token : ""
            firstCUnits: b ? b.firstCUnits + token : ""
            firstCSubUnits: b ? b.firstCSubUnits + token : ""
            secondCVal: b ? b.secondCVal + token : ""
            secondCUnits: b ? b.secondCUnits + token : ""
            secondCSubUnits: b ? b.secondCSubUnits + token : ""
        }
        DateTimeStamp {
            objectName: "dateTime"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: notice.top
            editingEnabled: false
            readonly property var formats: Presentation.formatsSettings
            dateTimeFormat: formats ? formats.dateFormatString + " " + formats.timeFormatString
                                    : Qt.locale().dateFormat(Locale.ShortFormat)
        }
        TextCustom {
            id: notice
            objectName: "notice"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 5
            text: qsTr("Touch the screen to continue") + Presentation.translationToken
            color: idle.skin.floatingRect.fontColor
            font.pixelSize: Skin.body.text.fontSize
            font.family: Skin.body.text.fontName
        }
    }
}
