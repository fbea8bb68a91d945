import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The status views over the stand-in presentation, in one of the states
// the screenshot files name: "status", "edit", "dial", "idle" or "layout".
Rectangle {
    id: scene

    property string state_: "status"

    width: Skin.body.width
    height: Skin.body.height
    color: Skin.body.color

    Component.onCompleted: {
        var shell = Presentation.shell
        shell.setSupportedComponents([IShellPresenter.HealthGaugeComponent, IShellPresenter.ParameterButtonsComponent,
                                      IShellPresenter.StatusMessageComponent])
        shell.setStatusMessagesType(IShellPresenter.IsYInvAlmWarn)
        shell.setUserRole(IShellPresenter.AdminRole)
        Presentation.alarmListPanel.setActiveFaultCount(2)
        Presentation.oneLine.setSystemView(false)
        var control = Presentation.statusControl
        control.topWarning = 0.8
        control.topCritical = 0.9
        control.bottomWarning = 0.3
        control.bottomCritical = 0.2
        var P = IStatusPanelPresenter
        var buttons = [P.Load, P.Voltage, P.Current, P.Frequency]
        for (var i = 0; i < buttons.length; ++i)
            Presentation.statusPanel.setParameterButton(i, buttons[i])
        Presentation.statusPanel.setParameterButton(0, P.StatusControl)
        Presentation.statusScreen.setSupportedPanels([IStatusScreenPresenter.OneLinePanel,
            IStatusScreenPresenter.StatusPanel, IStatusScreenPresenter.AlarmsPanel,
            IStatusScreenPresenter.EventLogPanel])
        Settings.presetSetting(ISettings.ContentConfigDefaultIndex, 0)
        Settings.setSettingValue(ISettings.ContentConfigData, JSON.stringify([
            { name: "Standard", panels: "2,3,4", wds: "0.55,0.45,0.55", hgs: "0.7,1,0.3" },
            { name: "Two", panels: "2,1", wds: "0.5,0.5", hgs: "1,1" }]))
        Presentation.translationTokenChanged()
        if (state_ === "status") {
            view.sourceComponent = statusComponent
        } else if (state_ === "edit") {
            // Four panels, the right column at its narrowest, the Events
            // panel top right in edit mode.
            Settings.setSettingValue(ISettings.ContentConfigData, JSON.stringify([
                { name: "Four", panels: "4,3,2,1", wds: "0.65,0.35,0.65,0.35", hgs: "0.5,0.5,0.5,0.5" }]))
            view.sourceComponent = statusComponent
            view.item.startEditMode(view.item.panelAtIndex(1))
        } else if (state_ === "dial") {
            view.sourceComponent = dialComponent
            var setup = view.item.primaryPanelItem
            setup.expandTop()
            setup.expandCenter()
        } else if (state_ === "idle") {
            view.sourceComponent = idleComponent
            view.item.opacity = 1
        } else if (state_ === "layout") {
            view.sourceComponent = layoutComponent
            var list = view.item.primaryPanelItem
            list.select(0)
            list.edit()
            view.item.secondPanelItem.choose(3)
            list.placeAt(1)
            view.item.secondPanelItem.choose(2)
        }
    }

    Component { id: statusComponent; StatusScreen {} }
    Component { id: dialComponent; ConfigureStatusGaugeScreen {} }
    Component { id: idleComponent; IdleScreen { show: true } }
    Component { id: layoutComponent; CustomizeLayoutScreen {} }
    Loader {
        id: view
        anchors.fill: parent
    }
    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
        z: 99
    }
}
