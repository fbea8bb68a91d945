import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import "qrc:/Pelmora/Shell"

// The frame over the stand-in presentation, in one of the states the
// screenshot files name: "menu", "login", "permissions" or "export".
Item {
    id: scene

    property string state_: "menu"

    width: Skin.body.width
    height: Skin.body.height

    Component.onCompleted: {
        var shell = Presentation.shell
        var screens = []
        for (var i = 0; i < IShellPresenter.CUSTOM_SCREEN; ++i)
            screens.push(i)
        shell.setSupportedScreens(screens)
        var components = []
        for (var c = 0; c < IShellPresenter.CUSTOM_COMPONENT; ++c)
            if (c !== IShellPresenter.HelpComponent)
                components.push(c)
        shell.setSupportedComponents(components)
        shell.setOrsanaServicesState(IShellPresenter.OrsanaServicesOn)
        shell.setStatusMessagesType(IShellPresenter.IsYInvAlmWarn)
        shell.setMediaFolders(["sda1"])
        Presentation.alarmListPanel.setActiveFaultCount(2)
        Settings.setSettingValue(ISettings.PinAdmin, "2222")
        shell.autoLogin()
        if (state_ !== "login")
            shell.login("9071")
        frame.active = true
        var item = frame.item
        if (state_ === "menu") {
            item.openMenu()
            item.menu.slideAnimation.complete()
        } else if (state_ === "login") {
            item.screenManager.loginRequested()
        } else if (state_ === "permissions") {
            shell.currentTab = IShellPresenter.Settings
            item.screenManager.currentScreen.secondPanelItem.editor.text = "12345"
        } else if (state_ === "export") {
            shell.currentTab = IShellPresenter.Settings
            item.openExport()
        }
    }

    Loader {
        id: frame
        anchors.fill: parent
        active: false
        sourceComponent: Shell {}
    }
    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
        z: 99
    }
}
