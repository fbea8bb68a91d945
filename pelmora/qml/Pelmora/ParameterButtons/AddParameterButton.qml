import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import "../Util"

// The free place of the button row: shown only in edit mode; a click lists
// the parameters not placed yet and puts the chosen one at this place.
ParameterButton {
    id: button

    property bool editMode: false
    property int index: -1
    property Item flyout: null
    readonly property var presenter: Presentation.statusPanel
    readonly property bool healthBar: Presentation.shell.isSupportedComponent(IShellPresenter.HealthBarComponent)

    // Label and image of a parameter in the add list.
    function entryOf(parameter) {
        var P = IStatusPanelPresenter
        switch (parameter) {
        case P.StatusControl:
            return { name: healthBar ? qsTr("Health Bar") : qsTr("Health Gauge"), img: "parameter-gauge.png" }
        case P.ApparentPower: return { name: qsTr("Apparent Power"), img: "parameter-icon-apparent-power.png" }
        case P.BatteryCharge: return { name: qsTr("Battery"), img: "parameter-icon-battery-charge.png" }
        case P.Bypass: return { name: qsTr("Bypass"), img: "parameter-icon-bypass.png" }
        case P.Current: return { name: qsTr("Current"), img: "parameter-icon-current.png" }
        case P.Efficiency: return { name: qsTr("Efficiency"), img: "parameter-icon-efficiency.png" }
        case P.Frequency: return { name: qsTr("Frequency"), img: "parameter-icon-frequency.png" }
        case P.InputVoltage: return { name: qsTr("Input"), img: "parameter-icon-input.png" }
        case P.Load: return { name: qsTr("Load"), img: "parameter-icon-load.png" }
        case P.OutputVoltage: return { name: qsTr("Output"), img: "parameter-icon-output.png" }
        case P.PhaseBalance: return { name: qsTr("Phase Bal"), img: "parameter-icon-balance.png" }
        case P.PowerFactor: return { name: qsTr("Power Factor"), img: "parameter-icon-power-factor.png" }
        case P.Remaining: return { name: qsTr("Remaining"), img: "parameter-icon-time-remaining.png" }
        case P.Temperature: return { name: qsTr("Temp"), img: "parameter-icon-temp.png" }
        case P.Voltage: return { name: qsTr("Voltage"), img: "parameter-icon-voltage.png" }
        case P.Energy: return { name: qsTr("Energy"), img: "parameter-icon-energy.png" }
        case P.Environmental: return { name: qsTr("Environmental"), img: "parameter-icon-environmental.png" }
        default: return null
        }
    }
    // The add list: one entry per available parameter.
    function buildModel() {
        var list = []
        var available = presenter ? presenter.availableParameterButtons : []
        for (var i = 0; i < available.length; ++i) {
            var entry = entryOf(Number(available[i]))
            if (entry) {
                entry.parameter = Number(available[i])
                list.push(entry)
            }
        }
        return list
    }
    function choose(parameter) {
        if (presenter)
            presenter.setParameterButton(index, parameter)
    }
    function openFlyout() {
        if (flyout)
            flyout.destroy()
        var host = typeof flyoutFog !== "undefined" && flyoutFog ? flyoutFog : button
        flyout = flyoutComponent.createObject(host, { model: buildModel() })
        flyout.changeContent(button, index, button.imageCenter.x, button.imageCenter.y)
    }

    visible: editMode
    text: qsTr("Add") + Presentation.translationToken
    icon: "AddParameterIcon.png"
    onClicked: openFlyout()

    Component {
        id: flyoutComponent
        StatusParameterButtonFlyout {
            titleText: qsTr("Add Parameter") + Presentation.translationToken
            width: 280
            height: 320
            imageForItem: function(entry) { return entry && entry.img ? Skin.imagePath(entry.img) : "" }
            onSelectedIndex: {
                var entry = model[index]
                hide()
                if (entry)
                    button.choose(entry.parameter)
            }
        }
    }
    Connections {
        target: button.presenter
        function onParameterButtonsChanged() {
            if (button.flyout)
                button.flyout.model = button.buildModel()
        }
    }
    Connections {
        target: Presentation
        function onTranslationTokenChanged() {
            if (button.flyout)
                button.flyout.model = button.buildModel()
        }
    }
}
