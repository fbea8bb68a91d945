import QtQuick 2.4
import QelSkin 1.0
import Pelmora 1.0
import "../Panels"

// The status panel's row of parameter buttons, each loaded from its own
// file; an empty place becomes the add button. A click on a placed button
// opens or closes the parameter's information beside the panel.
Grid {
    id: area

    property bool editMode: false
    property int maxWidth: 400
    // The status panel that holds the area.
    property Item hostPanel: null
    readonly property var presenter: Presentation.statusPanel
    property var buttons: presenter ? presenter.parameterButtons : []
    readonly property real buttonWidth: Skin.body.parameterButton.size
    readonly property int buttonCount: Math.min(4, buttons.length)
    readonly property real buttonSpacing: Skin.body.parameterButtonSpacing !== undefined
                                          ? Skin.body.parameterButtonSpacing : 10

    property var _overlays: ({})

    signal removeButton()
    // A button went into edit mode by itself: the panel follows.
    signal editModeRequested()

    // The file of a parameter's button; "" for none.
    function fileOf(parameter) {
        var P = IStatusPanelPresenter
        switch (Number(parameter)) {
        case P.NoParameter: return "AddParameterButton.qml"
        case P.ApparentPower: return "ApparentPowerButton.qml"
        case P.BatteryCharge: return "BatteryChargeButton.qml"
        case P.Bypass: return "BypassButton.qml"
        case P.Current: return "CurrentButton.qml"
        case P.Efficiency: return "EfficiencyButton.qml"
        case P.Frequency: return "FrequencyButton.qml"
        case P.InputVoltage: return "InputVoltageButton.qml"
        case P.Load: return "LoadButton.qml"
        case P.OutputVoltage: return "OutputVoltageButton.qml"
        case P.PhaseBalance: return "PhaseBalanceButton.qml"
        case P.PowerFactor: return "PowerFactorButton.qml"
        case P.Temperature: return "TemperatureButton.qml"
        case P.Remaining: return "RemainingButton.qml"
        case P.Voltage: return "VoltageButton.qml"
        case P.Energy: return "EnergyButton.qml"
        case P.Environmental: return "EnvironmentalButton.qml"
        default: return ""
        }
    }
    function reload() {
        buttons = []
        buttons = Qt.binding(function() { return presenter ? presenter.parameterButtons : [] })
    }
    // The overlay component of a panel file; a placeholder panel while the
    // module does not ship the file.
    function overlayComponent(file) {
        if (_overlays[file] !== undefined)
            return _overlays[file]
        var component = Qt.createComponent(Qt.resolvedUrl("../Panels/" + file))
        if (component.status !== Component.Ready) {
            if (component.errorString().indexOf("No such file or directory") < 0)
                console.warn(component.errorString())
            component = missingPanel
        }
        _overlays[file] = component
        return component
    }
    // Opens the information of a parameter on the side opposite to the
    // panel, or closes it when it shows that parameter already.
    function toggleInformation(parameter) {
        var panel = hostPanel
        if (!panel)
            return
        var info = Presentation.parameterInformationPanel
        var file = Number(parameter) === IStatusPanelPresenter.BatteryCharge ? "BatteryInformationPanel.qml"
                                                                          : "ParameterInformationPanel.qml"
        var source = overlayComponent(file)
        var other = info && Number(info.parameter) !== Number(parameter)
        if (other || panel.isOppositeOverlayRemoved() || !panel.isOppositeOverlay(source)) {
            if (info)
                info.setParameter(parameter)
            panel.setOppositeOverlay(source)
        } else {
            panel.removeOppositeOverlay()
        }
    }

    columns: 4
    rowSpacing: buttonSpacing
    columnSpacing: buttonCount > 1 ? Math.max(0, Math.min(buttonSpacing,
                                              (maxWidth - buttonCount * buttonWidth) / (buttonCount - 1)))
                                   : buttonSpacing

    Repeater {
        id: repeater
        model: area.buttons
        delegate: Loader {
            id: loader
            readonly property int parameter: Number(modelData)
            objectName: "buttonLoader" + index
            source: area.fileOf(parameter) !== "" ? Qt.resolvedUrl(area.fileOf(parameter)) : ""
            // The add button takes its place only in edit mode.
            visible: status === Loader.Ready && (parameter !== IStatusPanelPresenter.NoParameter || area.editMode)
            onLoaded: {
                item.index = index
                item.editMode = Qt.binding(function() { return area.editMode })
            }
            Connections {
                target: loader.item
                ignoreUnknownSignals: true
                function onRemove(index) {
                    // The new list rebuilds this delegate: hold on to the area.
                    var owner = area
                    if (owner.presenter)
                        owner.presenter.setParameterButton(index, IStatusPanelPresenter.NoParameter)
                    owner.removeButton()
                }
                function onEditModeChanged() {
                    if (loader.item.editMode && !area.editMode) {
                        loader.item.editMode = Qt.binding(function() { return area.editMode })
                        area.editModeRequested()
                    }
                }
                function onClicked() {
                    if (loader.parameter !== IStatusPanelPresenter.NoParameter && !area.editMode)
                        area.toggleInformation(loader.parameter)
                }
            }
        }
    }
    Connections {
        target: area.presenter
        function onParameterButtonsChanged() { area.reload() }
    }
    Connections {
        target: Skin
        function onChanged() { area.reload() }
    }
    Component {
        id: missingPanel
        BasePanel {
            title: Presentation.parameterInformationPanel ? Presentation.parameterInformationPanel.title : ""
        }
    }
}
