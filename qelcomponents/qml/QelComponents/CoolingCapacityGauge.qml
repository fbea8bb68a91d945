import QtQuick 2.4
import QelSkin 1.0

// A horizontal bar with a three-section scale: NORMAL, WARNING, HIGH.
Item {
    id: gauge

    property var skin: Skin.body.coolingCapacityGauge
    property real ccfMinimum: 0
    property real ccfMaximum: 120
    property real ccfValue: 0
    property real ccfNormalLevel: 90
    property real ccfWarningLevel: 100
    property real ccfHighLevel: 120
    property color normalColor: skin.normalColor
    property color warningColor: skin.warningColor
    property color highColor: skin.highColor
    readonly property real tickLabelWidth: skin.tickLabelWidth
    readonly property real sectionWidth: (bar.width - 3 * tickLabelWidth) / 3

    implicitWidth: 360
    implicitHeight: skin.barHeight + 2 * skin.fontSize + 8

    BarGraph {
        id: bar
        objectName: "bar"
        width: parent.width
        height: gauge.skin.barHeight
        orientation: Qt.Horizontal
        displayNumeric: false
        color: gauge.skin.backgroundColor
        minimum: gauge.ccfMinimum
        maximum: gauge.ccfMaximum
        value: gauge.ccfValue
        normalLevel: gauge.ccfNormalLevel
        warningLevel: gauge.ccfWarningLevel
        highLevel: gauge.ccfHighLevel
        barColor: clampedValue <= normalLevel ? gauge.normalColor
                : clampedValue <= warningLevel ? gauge.warningColor : gauge.highColor
    }

    Row {
        id: scale
        anchors.top: bar.bottom
        anchors.topMargin: 2
        Repeater {
            model: [qsTr("0"), qsTr("NORMAL"), qsTr("90%"), qsTr("WARNING"), qsTr("100%"), qsTr("HIGH"), qsTr("100+%")]
            delegate: TextCustom {
                readonly property bool isTick: index % 2 === 0
                width: isTick ? gauge.tickLabelWidth : gauge.sectionWidth
                horizontalAlignment: Text.AlignHCenter
                text: modelData
                color: gauge.skin.fontColor
                font.pixelSize: gauge.skin.fontSize
                font.family: Skin.header.defaultFontName
            }
        }
    }
}
