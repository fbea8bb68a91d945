import QtQuick 2.4
import QelSkin 1.0

// A bar that fills the fraction of itself that value takes of
// [minimum, maximum]. The text shows the raw value, the bar the clamped one.
Rectangle {
    id: graph

    property real minimum: 0
    property real maximum: 100
    property real value: 0
    property real warningLevel: 60
    property real highLevel: 80
    // Read by components that pass their own colour rule through barColor.
    property real normalLevel: 0
    property color normalColor: "green"
    property color warningColor: "orange"
    property color criticalColor: "red"
    property int orientation: Qt.Vertical
    property bool displayNumeric: true
    property bool displayTicks: false
    property bool displayTickNumber: false
    property color textColor: "white"
    property int textSize: 20
    property string textFamily: Skin.header.defaultFontName
    property int textWeight: Font.Normal
    property int textStyle: Text.Normal

    readonly property real clampedValue: Math.min(Math.max(value, minimum), maximum)
    readonly property real fraction: maximum > minimum ? (clampedValue - minimum) / (maximum - minimum) : 0
    readonly property bool vertical: orientation === Qt.Vertical
    property color barColor: clampedValue >= highLevel ? criticalColor
                           : clampedValue >= warningLevel ? warningColor : normalColor

    function setRange(min, max) {
        minimum = Math.min(min, max)
        maximum = Math.max(min, max)
    }
    function setValue(val) {
        value = val
    }
    function reset() {
        value = minimum
    }

    implicitWidth: vertical ? 40 : 200
    implicitHeight: vertical ? 200 : 40
    color: "transparent"
    border.width: Skin.drawer.systemStatusControl.barGraph.topBarWidth
    border.color: "gray"

    Rectangle {
        id: bar
        objectName: "bar"
        x: graph.border.width
        y: graph.vertical ? graph.height - graph.border.width - height : graph.border.width
        width: graph.vertical ? graph.width - 2 * graph.border.width
                              : (graph.width - 2 * graph.border.width) * graph.fraction
        height: graph.vertical ? (graph.height - 2 * graph.border.width) * graph.fraction
                               : graph.height - 2 * graph.border.width
        color: graph.barColor
    }

    TextCustom {
        id: numeric
        objectName: "numeric"
        visible: graph.displayNumeric
        text: Math.round(graph.value) + "%"
        color: graph.textColor
        font.pixelSize: graph.textSize
        font.family: graph.textFamily
        font.weight: graph.textWeight
        style: graph.textStyle
        x: graph.vertical ? (graph.width - width) / 2 : 13
        y: graph.vertical ? graph.height - 13 - height : (graph.height - height) / 2
    }

    Repeater {
        model: graph.displayTicks ? [0.25, 0.5, 0.75] : []
        delegate: Rectangle {
            readonly property real length: (index === 1 ? 11 : 6) + graph.border.width
            color: graph.border.color
            width: graph.vertical ? length : 3
            height: graph.vertical ? 3 : length
            x: graph.vertical ? 0 : graph.width * modelData - 1
            y: graph.vertical ? graph.height * (1 - modelData) - 1 : graph.height - length
        }
    }

    Repeater {
        model: graph.displayTickNumber ? [0, 0.5, 1] : []
        delegate: TextCustom {
            text: Math.round(modelData * 100) + "%"
            color: graph.textColor
            font.pixelSize: Math.max(1, graph.textSize - 16)
            font.family: graph.textFamily
            x: graph.vertical ? graph.width + 2 : graph.width * modelData - width / 2
            y: graph.vertical ? graph.height * (1 - modelData) - height / 2 : graph.height + 2
        }
    }
}
