import QtQuick 2.0
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The phase loads of the unit, as the status bar control shows them.
Panel {
    id: panel

    property alias hideTotalLoadBar: bars.hideTotalLoadBar
    property alias reducedHeight: bars.reducedHeight
    readonly property var presenter: Presentation.statusBarControl

    title: qsTr("CURRENT LOAD") + Presentation.translationToken
    system: true

    SystemStatusBarControl {
        id: bars
        objectName: "statusBars"
        anchors.fill: parent
        anchors.margins: 10
        hideTotalLoadBar: true
        topTitle: panel.presenter ? panel.presenter.topTitle : ""
        topBarValue: panel.presenter ? panel.presenter.topPercent : 0
        topWarning: panel.presenter ? panel.presenter.topWarning : 60
        topCritical: panel.presenter ? panel.presenter.topCritical : 80
        phaseTitle: panel.presenter ? panel.presenter.phaseTitle : ""
        phaseWarning: panel.presenter ? panel.presenter.phaseWarning : 60
        phaseCritical: panel.presenter ? panel.presenter.phaseCritical : 80
        phaseATitle: panel.presenter ? panel.presenter.phaseATitle : ""
        phaseAValue: panel.presenter ? panel.presenter.phaseAValue : 0
        firstAVal: panel.presenter ? panel.presenter.firstAVal : ""
        firstAUnits: panel.presenter ? panel.presenter.firstAUnits : ""
        secondAVal: panel.presenter ? panel.presenter.secondAVal : ""
        secondAUnits: panel.presenter ? panel.presenter.secondAUnits : ""
        phaseBTitle: panel.presenter ? panel.presenter.phaseBTitle : ""
        phaseBValue: panel.presenter ? panel.presenter.phaseBValue : 0
        firstBVal: panel.presenter ? panel.presenter.firstBVal : ""
        firstBUnits: panel.presenter ? panel.presenter.firstBUnits : ""
        secondBVal: panel.presenter ? panel.presenter.secondBVal : ""
        secondBUnits: panel.presenter ? panel.presenter.secondBUnits : ""
        phaseCTitle: panel.presenter ? panel.presenter.phaseCTitle : ""
        phaseCValue: panel.presenter ? panel.presenter.phaseCValue : 0
        firstCVal: panel.presenter ? panel.presenter.firstCVal : ""
        firstCUnits: panel.presenter ? panel.presenter.firstCUnits : ""
        secondCVal: panel.presenter ? panel.presenter.secondCVal : ""
        secondCUnits: panel.presenter ? panel.presenter.secondCUnits : ""
    }
}
