import QtQuick 2.4
import QelSkin 1.0
import Pelmora 1.0

// The programmed end of discharge: one point per break point, run time
// against voltage.
BasePanel {
    id: panel

    property var presenter: Presentation.batterySettings
    readonly property alias graph: graph

    function rebuild() {
        var points = []
        var count = presenter ? presenter.breakerPointsCount : 0
        for (var i = 0; i < count; ++i)
            points.push(Qt.point(presenter.getRunTimeForBreakerPoint(i), presenter.getVoltageForBreakerPoint(i)))
        graph.points = points
    }

    title: qsTr("end of discharge") + Presentation.translationToken

    onResetPanel: rebuild()

    Connections {
        target: panel.presenter
        ignoreUnknownSignals: true
        function onBreakerPointsChanged() { panel.rebuild() }
    }

    DischargeGraphSceneCpp {
        id: graph
        objectName: "dischargeGraph"
        anchors.fill: parent
        anchors.margins: Skin.body.panel.padding
        tip: qsTr("Programmed End of Discharge") + Presentation.translationToken
        tipColor: Skin.body.text.fontColor
        unitsByX: qsTr("Minutes") + Presentation.translationToken
        unitsByY: qsTr("Voltage") + Presentation.translationToken
        lineColor: "red"
        gridColor: "white"
        pointsRadius: 4
        bottomYBound: panel.presenter ? panel.presenter.bottomYBound : 0
        topYBound: panel.presenter ? panel.presenter.topYBound : 0
        leftXBound: panel.presenter ? panel.presenter.leftXBound : 0
        rightXBound: panel.presenter ? panel.presenter.rightXBound : 0
        autoScalePreffered: panel.presenter ? panel.presenter.autoScalePreffered : true
    }
}
