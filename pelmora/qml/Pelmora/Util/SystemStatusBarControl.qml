import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The bar version of the status gauge: a horizontal total bar above three
// vertical phase bars, each with a title and two value lines. Fractions are
// shown as percentages against the warning and critical levels.
Item {
    id: control

    readonly property var skin: Skin.drawer.systemStatusControl
    property bool reducedHeight: false
    property bool hideTotalLoadBar: false

    property string topTitle
    property real topBarValue: 0
    property real topWarning: 60.0
    property real topCritical: 80.0

    property string phaseTitle
    property real phaseWarning: 60.0
    property real phaseCritical: 80.0

    property real phaseAValue: 0
    property string phaseATitle
    property string firstAVal
    property string firstAUnits
    property string firstASubUnits
    property string secondAVal
    property string secondAUnits
    property string secondASubUnits
    property real phaseBValue: 0
    property string phaseBTitle
    property string firstBVal
    property string firstBUnits
    property string firstBSubUnits
    property string secondBVal
    property string secondBUnits
    property string secondBSubUnits
    property real phaseCValue: 0
    property string phaseCTitle
    property string firstCVal
    property string firstCUnits
    property string firstCSubUnits
    property string secondCVal
    property string secondCUnits
    property string secondCSubUnits

    property int longPressTime: 2000

    readonly property var statusColors: Skin.header.tabBar.tab.statusMessage
    readonly property real phaseBarHeight: hideTotalLoadBar ? 180 : reducedHeight ? 115 : 130

    signal longPress()
    signal topPressed()
    signal phasePressed()

    width: skin.width
    height: skin.height

    Column {
        id: layout
        anchors.fill: parent
        anchors.topMargin: 6
        spacing: 6

        Text {
            objectName: "topTitle"
            textFormat: Text.PlainText
            x: 40
            visible: !control.hideTotalLoadBar
            text: control.topTitle
            color: control.skin.fontColor
            font.pixelSize: control.skin.titleFontSize
            font.family: Skin.body.text.fontName
        }
        Item {
            id: totalArea
            x: 40
            width: control.width - 80
            height: totalBar.height + 18
            visible: !control.hideTotalLoadBar

            BarGraph {
                id: totalBar
                objectName: "totalBar"
                width: parent.width
                height: Math.max(1, control.skin.barGraph.topBarWidth - (control.reducedHeight ? 5 : 0))
                orientation: Qt.Horizontal
                value: control.topBarValue * 100
                warningLevel: control.topWarning
                highLevel: control.topCritical
                normalColor: control.statusColors.normalBgColor
                warningColor: control.statusColors.alarmBgColor
                criticalColor: control.statusColors.faultBgColor
                displayNumeric: false
                displayTicks: true
                displayTickNumber: true
                textSize: control.skin.subTitleFontSize
            }
        }
        Row {
            id: phases
            objectName: "phases"
            anchors.horizontalCenter: parent.horizontalCenter
            height: 217
            spacing: 40

            Repeater {
                model: [
                    { title: control.phaseATitle, value: control.phaseAValue,
                      lines: [[control.firstAVal, control.firstAUnits, control.firstASubUnits],
                              [control.secondAVal, control.secondAUnits, control.secondASubUnits]] },
                    { title: control.phaseBTitle, value: control.phaseBValue,
                      lines: [[control.firstBVal, control.firstBUnits, control.firstBSubUnits],
                              [control.secondBVal, control.secondBUnits, control.secondBSubUnits]] },
                    { title: control.phaseCTitle, value: control.phaseCValue,
                      lines: [[control.firstCVal, control.firstCUnits, control.firstCSubUnits],
                              [control.secondCVal, control.secondCUnits, control.secondCSubUnits]] }
                ]
                delegate: Column {
                    width: 80
                    spacing: 2
                    BarGraph {
                        objectName: "phaseBar" + index
                        width: 80
                        height: control.phaseBarHeight
                        orientation: Qt.Vertical
                        value: modelData.value * 100
                        warningLevel: control.phaseWarning
                        highLevel: control.phaseCritical
                        normalColor: control.statusColors.normalBgColor
                        warningColor: control.statusColors.alarmBgColor
                        criticalColor: control.statusColors.faultBgColor
                        displayNumeric: false
                    }
                    Text {
                        textFormat: Text.PlainText
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: modelData.title
                        color: control.skin.fontColor
                        font.pixelSize: control.skin.titleFontSize
                        font.family: Skin.body.text.fontName
                    }
                    Repeater {
                        model: modelData.lines
                        delegate: Row {
                            Text {
                                textFormat: Text.PlainText
                                width: 60
                                horizontalAlignment: Text.AlignRight
                                text: modelData[0]
                                color: control.skin.fontColor
                                font.pixelSize: control.skin.subTitleFontSize
                                font.bold: true
                                font.family: Skin.body.text.fontName
                            }
                            Text {
                                textFormat: Text.PlainText
                                text: " " + modelData[1]
                                color: control.skin.fontColor
                                font.pixelSize: control.skin.subTitleFontSize
                                font.family: Skin.body.text.fontName
                            }
                            Text {
                                textFormat: Text.PlainText
                                width: 17
                                text: modelData[2]
                                color: control.skin.subFontColor
                                font.pixelSize: control.skin.subTitleFontSize - 2
                                font.family: Skin.body.text.fontName
                            }
                        }
                    }
                }
            }
        }
    }

    // A press anywhere starts the long press; a release or a move stops it.
    // The total bar and phase areas also report their clicks, unless the
    // press became a long press.
    component PressArea: MouseArea {
        signal shortClick()
        onPressed: {
            control._longPressed = false
            longPressTimer.restart()
        }
        onReleased: longPressTimer.stop()
        onPositionChanged: longPressTimer.stop()
        onCanceled: longPressTimer.stop()
        onClicked: if (!control._longPressed) shortClick()
    }
    property bool _longPressed: false

    PressArea {
        objectName: "longPressArea"
        anchors.fill: parent
    }
    PressArea {
        objectName: "topArea"
        x: totalArea.x
        y: layout.y
        width: totalArea.width
        height: totalArea.y + totalArea.height + layout.anchors.topMargin
        enabled: !control.hideTotalLoadBar
        onShortClick: control.topPressed()
    }
    PressArea {
        objectName: "phaseArea"
        x: phases.x
        y: phases.y + layout.anchors.topMargin
        width: phases.width
        height: phases.height
        onShortClick: control.phasePressed()
    }
    Timer {
        id: longPressTimer
        interval: control.longPressTime
        onTriggered: {
            control._longPressed = true
            control.longPress()
        }
    }
}
