import QtQuick 2.4
import Pelmora 1.0

// Shows no reading text: the reading names the most loaded phase ("A", "B"
// or "C", "Phase A" too), and a marker over the icon leans towards it.
StatusParameterButton {
    id: button

    readonly property string phase: {
        var text = String(reading).trim().toUpperCase().replace(/^PHASE\s*/, "")
        return text === "A" || text === "B" || text === "C" ? text : ""
    }
    property var reading: ""
    readonly property point markerOffset: phase === "A" ? Qt.point(0, -4)
                                        : phase === "B" ? Qt.point(-4, 3)
                                        : phase === "C" ? Qt.point(4, 3) : Qt.point(0, 0)

    function readReading() {
        var value = presenter ? presenter.parameterReading(parameter) : undefined
        reading = value === undefined || value === null ? "" : value
        subText = ""
    }

    parameter: IStatusPanelPresenter.PhaseBalance
    text: qsTr("Phase Balance") + Presentation.translationToken
    icon: "parameter-icon-balance.png"

    Rectangle {
        objectName: "balanceMarker"
        width: 10
        height: 10
        radius: 5
        color: "transparent"
        border.width: 2
        border.color: "white"
        x: button.imageCenter.x + button.markerOffset.x - width / 2
        y: button.imageCenter.y + 1 + button.markerOffset.y - height / 2
    }
}
