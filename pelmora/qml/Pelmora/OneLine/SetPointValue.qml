import QtQml 2.2
import Pelmora 1.0

// A set point of the diagram, read and written through the one-line
// presenter's set-point model when it offers one. Without that model, or
// without a point, the object keeps the value itself.
QtObject {
    id: setPoint

    property string pointId
    property var point: model && pointId !== "" ? model.dataPoint(providerName, pointId) : null
    property var value
    readonly property string providerName: "SimProvider"
    readonly property var model: Presentation.oneLine && Presentation.oneLine.setpointsModel !== undefined
                                 ? Presentation.oneLine.setpointsModel : null

    // The point's JSON type as an object; empty without a point.
    function getModel() {
        if (!point || !point.jsonType)
            return ({})
        try {
            return JSON.parse(point.jsonType)
        } catch (e) {
            console.warn("SetPointValue: the type of", pointId, "is not JSON:", point.jsonType)
            return ({})
        }
    }
    function getUnitOfMeasure() {
        var type = getModel()
        return type.unitsLabel !== undefined ? String(type.unitsLabel) : ""
    }
    function setValue(val) {
        if (point)
            point.setValue(val)
        else
            value = val
    }

    onPointChanged: if (point) value = point.value

    property Connections _pointConnection: Connections {
        target: setPoint.point
        ignoreUnknownSignals: true
        function onValueChanged() { setPoint.value = setPoint.point.value }
    }
}
