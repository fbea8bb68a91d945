import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The frame: header tabs by role and support, the status line, message
// boxes, closing pop-ups, removable media, sleep, the main menus and the
// export and search overlays, over the stand-in shell presenter.
TestCase {
    id: testCase
    name: "Shell"
    when: windowShown
    visible: true
    width: Skin.body.width
    height: Skin.body.height

    readonly property var shellPresenter: Presentation.shell
    property var shellComponent: Qt.createComponent("qrc:/Pelmora/Shell/Shell.qml")

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
        z: 99
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    function allScreens() {
        var list = []
        for (var i = 0; i < IShellPresenter.CUSTOM_SCREEN; ++i)
            list.push(i)
        return list
    }
    function allComponents() {
        var list = []
        for (var i = 0; i < IShellPresenter.CUSTOM_COMPONENT; ++i)
            list.push(i)
        return list
    }
    function createShell() {
        compare(shellComponent.status, Component.Ready, shellComponent.errorString())
        var shell = createTemporaryObject(shellComponent, testCase, { width: testCase.width, height: testCase.height })
        verify(shell !== null)
        waitForRendering(shell)
        return shell
    }
    // Lets rows lay out their newly shown children before a click.
    function settle() {
        wait(50)
    }
    function openMenu(shell) {
        mouseClick(child(shell, "menuButtonArea"))
        var mainMenu = child(shell, "mainMenu")
        verify(mainMenu.show)
        tryCompare(mainMenu.menu, "x", 0)
        return mainMenu
    }
    function child(item, name) {
        var found = findChild(item, name)
        verify(found !== null, name)
        return found
    }
    // A menu row where it is drawn: a level just opened lays its rows out
    // as the next frame is prepared, and a touch before that lands on
    // whichever row still lies at the top.
    function menuRow(menu, name) {
        var row = child(menu, "item_" + name)
        waitForItemPolished(row.parent)
        return row
    }
    function popups() {
        return flyoutFog.children.length - 2
    }
    // The action named by a path such as "Logs/MCP Log" in a menu list.
    function action(list, path) {
        var parts = path.split("/")
        var actions = list
        var found = null
        for (var p = 0; p < parts.length; ++p) {
            found = null
            for (var i = 0; i < actions.length; ++i)
                if (actions[i].name === parts[p])
                    found = actions[i]
            verify(found !== null, path)
            actions = found.subActions
        }
        return found
    }

    function init() {
        shellPresenter.setSupportedScreens(allScreens())
        shellPresenter.setSupportedComponents(allComponents())
        shellPresenter.setUserRole(IShellPresenter.ObserverRole)
        shellPresenter.setScreensToCache([])
        shellPresenter.setScreensToCacheAtStartup([])
        shellPresenter.setOrsanaServicesState(IShellPresenter.OrsanaServicesNotSupported)
        shellPresenter.setFooterVisible(false)
        shellPresenter.screenIsIdle = false
        shellPresenter.backlightOff = false
        shellPresenter.currentTab = IShellPresenter.Status
        shellPresenter.setStatusMessagesType(IShellPresenter.IsGOtherUPS)
        Presentation.alarmListPanel.setActiveFaultCount(0)
        Presentation.auditLog.clearCalls()
    }
    function cleanup() {
        for (var i = flyoutFog.children.length - 1; i >= 2; --i)
            flyoutFog.children[i].destroy()
        wait(0)
    }

    function test_tabs_by_role_data() {
        return [
            { tag: "observer", role: IShellPresenter.ObserverRole, operate: false, setup: false, service: false },
            { tag: "operator", role: IShellPresenter.OperatorRole, operate: true, setup: false, service: false },
            { tag: "admin", role: IShellPresenter.AdminRole, operate: true, setup: true, service: false },
            { tag: "service", role: IShellPresenter.ServiceRole, operate: true, setup: true, service: true }
        ]
    }
    function test_tabs_by_role(data) {
        var shell = createShell()
        shellPresenter.setUserRole(data.role)
        compare(child(shell, "operateTab").visible, data.operate)
        compare(child(shell, "setupTab").visible, data.setup)
        compare(child(shell, "serviceTab").visible, data.service)
        // Without the components no role shows them.
        shellPresenter.setSupportedComponents([])
        verify(!child(shell, "operateTab").visible)
        verify(!child(shell, "setupTab").visible)
        verify(!child(shell, "serviceTab").visible)
        verify(!child(shell, "statusLine").visible)
    }

    function test_tab_selection() {
        var shell = createShell()
        shellPresenter.setUserRole(IShellPresenter.ServiceRole)
        settle()
        mouseClick(child(child(shell, "setupTab"), "tabArea"))
        compare(shellPresenter.currentTab, IShellPresenter.Settings)
        verify(child(shell, "setupTab").checked)
        verify(!child(shell, "statusTab").checked)
        settle()
        mouseClick(child(child(shell, "serviceTab"), "tabArea"))
        compare(shellPresenter.currentTab, IShellPresenter.Service)
        // The status tab restores the last selected unit of the one-line view.
        Presentation.oneLine.selectedUnitId = "Unit 7"
        Presentation.oneLine.selectedUnitId = undefined
        var last = Presentation.oneLine.lastSelectedUnitId
        compare(last, "Unit 7")
        mouseClick(child(child(shell, "statusTab"), "tabArea"))
        compare(shellPresenter.currentTab, IShellPresenter.Status)
        compare(shellPresenter.currentScreen, IShellPresenter.StatusLanding)
        compare(Presentation.oneLine.selectedUnitId, last)
    }

    function test_fault_counter() {
        var shell = createShell()
        var counter = child(shell, "faultCounter")
        verify(!counter.visible)
        Presentation.alarmListPanel.setActiveFaultCount(3)
        verify(counter.visible)
        compare(counter.eventCount, 3)
        compare(counter.height, 18)
        mouseClick(child(shell, "faultCounterArea"))
        compare(shellPresenter.currentScreen, IShellPresenter.Alarms)
        // The status line opens the alarms too.
        shellPresenter.currentScreen = IShellPresenter.StatusLanding
        mouseClick(child(shell, "statusArea"))
        compare(shellPresenter.currentScreen, IShellPresenter.Alarms)
    }

    function test_login_tab() {
        Settings.setSettingValue(ISettings.PinOperator, "")
        Settings.setSettingValue(ISettings.PinAdmin, "1234")
        shellPresenter.autoLogin()
        var shell = createShell()
        var loginTab = child(shell, "loginTab")
        verify(loginTab.visible)
        compare(loginTab.text, "LOG IN")
        settle()
        // Without a login the tab opens the login screen over the frame.
        mouseClick(child(loginTab, "tabArea"))
        verify(shellPresenter.loginScreenVisible)
        verify(loginTab.checked)
        var login = flyoutFog.children[flyoutFog.children.length - 1]
        compare(login.objectName, "")
        verify(login.panels !== undefined)
        var panel = login.panels.primaryPanelItem
        panel.pad.value = "1234"
        panel.enter()
        compare(shellPresenter.userRole, IShellPresenter.AdminRole)
        verify(!shellPresenter.loginScreenVisible)
        compare(loginTab.text, "LOG OUT")
        compare(Presentation.auditLog.calls(), ["login 2"])
        // Logged in, the tab returns to the role without PIN.
        settle()
        mouseClick(child(loginTab, "tabArea"))
        verify(shellPresenter.defaultRole)
        compare(shellPresenter.userRole, IShellPresenter.OperatorRole)
        compare(Presentation.auditLog.calls(), ["login 2", "logout"])
        compare(loginTab.text, "LOG IN")
        Settings.setSettingValue(ISettings.PinAdmin, "")
        shellPresenter.autoLogin()
    }

    // The login tab keeps the support it had when the frame was made.
    function test_login_tab_read_once() {
        var shell = createShell()
        var loginTab = child(shell, "loginTab")
        verify(loginTab.visible)
        shellPresenter.setScreenSupported(IShellPresenter.Login, false)
        verify(loginTab.visible)
        shellPresenter.setSupportedComponents([])
        verify(loginTab.visible)
        shellPresenter.setSupportedScreens([])
        var later = createShell()
        verify(!child(later, "loginTab").visible)
    }

    function test_status_line_single_text() {
        var shell = createShell()
        var line = child(shell, "statusLine")
        compare(shellPresenter.statusMessages.length, 1)
        verify(!line.swapTimer.running)
        compare(child(line, "statusText").text, "LOAD ON OTHER MODULE")
        verify(child(line, "statusIcon").visible)
    }

    // The state icon is drawn in the state's colour: it stands on a backing
    // that differs from every state colour of the line.
    function test_status_icon_stands_out() {
        var shell = createShell()
        var back = child(child(shell, "statusLine"), "statusIconBack")
        verify(back.visible)
        var skin = Skin.header.tabBar.tab.statusMessage
        var states = [skin.normalBgColor, skin.alarmBgColor, skin.faultBgColor]
        for (var i = 0; i < states.length; ++i) {
            var a = back.color, b = states[i]
            var distance = Math.abs(a.r - b.r) + Math.abs(a.g - b.g) + Math.abs(a.b - b.b)
            verify(distance > 0.75, "backing " + a + " against " + b)
        }
    }

    // With three texts the line shows 0, 1, 2, 0, ... one per interval.
    function test_status_line_cycle() {
        var shell = createShell()
        var line = child(shell, "statusLine")
        shellPresenter.setStatusMessagesType(IShellPresenter.IsGInvFreq50, "50")
        var texts = shellPresenter.statusMessages
        compare(texts.length, 3)
        verify(line.swapTimer.running)
        line.swapTimer.interval = 600
        var text = child(line, "statusText")
        compare(text.text, texts[0])
        tryCompare(text, "text", texts[1], 2000)
        tryCompare(text, "text", texts[2], 2000)
        tryCompare(text, "text", texts[0], 2000)
        // A new list starts at its first text.
        tryCompare(text, "text", texts[1], 2000)
        shellPresenter.setStatusMessagesType(IShellPresenter.IsYInvAlmWarn)
        compare(text.text, "LOAD ON INVERTER")
        compare(line.color, "#00000000") // the skin asks for a gradient
        compare(line.stateColor, Skin.header.tabBar.tab.statusMessage.alarmBgColor)
        shellPresenter.setStatusMessagesType(IShellPresenter.IsRInvOvrld)
        compare(line.stateColor, Skin.header.tabBar.tab.statusMessage.faultBgColor)
    }

    function test_message_box_replaced() {
        var shell = createShell()
        shellPresenter.screenIsIdle = true
        shellPresenter.backlightOff = true
        shellPresenter.showMessagePanel("First", "one", [{ name: "OK" }], false)
        compare(popups(), 1)
        verify(!shellPresenter.screenIsIdle)
        verify(!shellPresenter.backlightOff)
        shellPresenter.showMessagePanel("Second", "two", [{ name: "OK" }], false)
        wait(0)
        compare(popups(), 1)
        compare(shell.messageBox.title, "Second")
        shellPresenter.hideMessagePanel()
        wait(0)
        compare(popups(), 0)
    }

    function test_close_all_popups_data() {
        return [
            { tag: "modal", modal: true, left: 1 },
            { tag: "not modal", modal: false, left: 0 }
        ]
    }
    function test_close_all_popups(data) {
        var shell = createShell()
        shellPresenter.showMessagePanel("Box", "text", [{ name: "OK" }], data.modal)
        shell.closeAllPopups()
        wait(0)
        compare(popups(), data.left)
        // The modal box still closes through its button.
        if (data.modal) {
            mouseClick(child(shell.messageBox, "button0"))
            wait(0)
            compare(popups(), 0)
        }
    }

    function test_usb_inserted_data() {
        return [
            { tag: "observer", role: IShellPresenter.ObserverRole, screen: IShellPresenter.StatusLanding },
            { tag: "admin", role: IShellPresenter.AdminRole, screen: IShellPresenter.StatusLanding },
            { tag: "service", role: IShellPresenter.ServiceRole, screen: IShellPresenter.ServiceUpgrade }
        ]
    }
    function test_usb_inserted(data) {
        var shell = createShell()
        shellPresenter.setUserRole(data.role)
        shellPresenter.showMessagePanel("Box", "text", [{ name: "OK" }], false)
        shellPresenter.usbInserted()
        wait(0)
        compare(shellPresenter.currentScreen, data.screen)
        compare(popups(), data.screen === IShellPresenter.ServiceUpgrade ? 0 : 1)
    }

    function test_sleep() {
        Settings.setSettingValue(ISettings.PinAdmin, "1234")
        shellPresenter.autoLogin()
        var shell = createShell()
        shellPresenter.login("1234")
        shell.askSleep()
        compare(shell.messageBox.title, "SLEEP MODE")
        compare(shell.messageBox.text, "Are you sure you want this display to go to sleep?")
        mouseClick(child(shell.messageBox, "button0")) // Cancel
        verify(!shellPresenter.screenIsIdle)
        compare(shellPresenter.userRole, IShellPresenter.AdminRole)
        shell.askSleep()
        mouseClick(child(shell.messageBox, "button1")) // Sleep
        verify(shellPresenter.screenIsIdle)
        verify(shellPresenter.defaultRole)
        compare(Presentation.auditLog.calls(), ["logout"])
        // The idle screen covers the frame; leaving it lands on Status.
        var idle = child(shell, "idleScreen")
        verify(idle.visible)
        tryVerify(function() { return idle.item !== null && idle.item.show })
        verify(!child(shell, "screenManager").visible)
        shellPresenter.currentTab = IShellPresenter.Status
        shellPresenter.screenIsIdle = false
        verify(!idle.visible)
        compare(shellPresenter.currentScreen, IShellPresenter.StatusLanding)
        Settings.setSettingValue(ISettings.PinAdmin, "")
        shellPresenter.autoLogin()
    }

    function test_orsana_services_data() {
        return [
            { tag: "on", state: IShellPresenter.OrsanaServicesOn, color: "lightgreen", contact: false },
            { tag: "off", state: IShellPresenter.OrsanaServicesOff, color: "yellow", contact: true },
            { tag: "not supported", state: IShellPresenter.OrsanaServicesNotSupported, color: "darkgray",
              contact: true }
        ]
    }
    function test_orsana_services(data) {
        Settings.setSettingValue(ISettings.OrsanaServiceLocalName, "Local Office")
        var shell = createShell()
        shellPresenter.setOrsanaServicesState(data.state)
        var text = child(shell, "orsanaText")
        verify(Qt.colorEqual(text.color, data.color), String(text.color))
        mouseClick(child(shell, "orsanaArea"))
        compare(shell.messageBox.title, "Orsana Services Status")
        compare(shell.messageBox.text.indexOf("Local Office") >= 0, data.contact)
        // A change of the state closes the box.
        shellPresenter.setOrsanaServicesState(IShellPresenter.OrsanaServicesOff)
        wait(0)
        compare(popups(), 0)
    }

    function test_menu_entries_data() {
        var S = IShellPresenter
        return [
            { tag: "MCP Log hidden for admin", menu: "statusMenu", path: "Logs/MCP Log", role: S.AdminRole,
              unsupported: [], visible: false },
            { tag: "MCP Log for service", menu: "statusMenu", path: "Logs/MCP Log", role: S.ServiceRole,
              unsupported: [], visible: true },
            { tag: "SYS Log hidden for admin", menu: "serviceMenu", path: "Logs/SYS Log", role: S.AdminRole,
              unsupported: [], visible: false },
            { tag: "SYS Log unsupported", menu: "serviceMenu", path: "Logs/SYS Log", role: S.ServiceRole,
              unsupported: [S.SysLog], visible: false },
            { tag: "Customize Layout hidden for observer", menu: "statusMenu",
              path: "Display Options/Customize Layout", role: S.ObserverRole, unsupported: [], visible: false },
            { tag: "Customize Layout for operator", menu: "settingsMenu",
              path: "Display Options/Customize Layout", role: S.OperatorRole, unsupported: [], visible: true },
            { tag: "System Update without both screens", menu: "serviceMenu", path: "System Update",
              role: S.ServiceRole, unsupported: [S.ServiceUpgrade, S.ControlUpgrade], visible: false },
            { tag: "System Update with one screen", menu: "serviceMenu", path: "System Update",
              role: S.ServiceRole, unsupported: [S.ServiceUpgrade], visible: true },
            { tag: "Configure Unit without its screens", menu: "serviceMenu", path: "Configure Unit",
              role: S.ServiceRole,
              unsupported: [S.ConfigureUnit, S.GettingStarted, S.SerialPortSettings, S.InitBoards], visible: true },
            { tag: "Settings without its screens", menu: "settingsMenu", path: "Settings", role: S.AdminRole,
              unsupported: [S.SettingsScreen, S.Import], visible: true },
            { tag: "Events unsupported", menu: "operationsMenu", path: "Events", role: S.OperatorRole,
              unsupported: [S.Alarms], visible: false },
            { tag: "Screen Saver", menu: "operationsMenu", path: "Screen Saver", role: S.OperatorRole,
              unsupported: [], visible: true },
            { tag: "Screen Saver unsupported", menu: "statusMenu", path: "Screen Saver", role: S.OperatorRole,
              unsupported: [S.ScreenSaver], visible: false }
        ]
    }
    function test_menu_entries(data) {
        var shell = createShell()
        shellPresenter.setUserRole(data.role)
        for (var i = 0; i < data.unsupported.length; ++i)
            shellPresenter.setScreenSupported(data.unsupported[i], false)
        compare(action(shell[data.menu], data.path).visible, data.visible)
    }

    // The entries follow the supported screens while the menu is shown.
    function test_menu_entries_follow_support() {
        var shell = createShell()
        var about = action(shell.statusMenu, "About")
        verify(about.visible)
        shellPresenter.setScreenSupported(IShellPresenter.About, false)
        verify(!about.visible)
        shellPresenter.setScreenSupported(IShellPresenter.About, true)
        verify(about.visible)
    }

    function test_menu_navigation_data() {
        var S = IShellPresenter
        return [
            { tag: "Display Properties keeps Setup", tab: S.Settings, menu: "settingsMenu",
              path: "Display Options/Display Properties", screen: S.DisplayProperties, newTab: S.Settings },
            { tag: "Formats keeps Setup", tab: S.Settings, menu: "settingsMenu",
              path: "Display Options/Formats", screen: S.Formats, newTab: S.Settings },
            { tag: "Date & Time keeps Setup", tab: S.Settings, menu: "settingsMenu",
              path: "Display Options/Date & Time", screen: S.DateAndTime, newTab: S.Settings },
            { tag: "Customize Layout keeps Setup", tab: S.Settings, menu: "settingsMenu",
              path: "Display Options/Customize Layout", screen: S.CustomizeLayout, newTab: S.Settings },
            { tag: "Custom Labels keeps Setup", tab: S.Settings, menu: "settingsMenu",
              path: "Display Options/Custom Labels", screen: S.CustomLabels, newTab: S.Settings },
            { tag: "Date & Time from Status", tab: S.Status, menu: "statusMenu",
              path: "Display Options/Date & Time", screen: S.DateAndTime, newTab: S.Status },
            { tag: "Events from Setup", tab: S.Settings, menu: "settingsMenu", path: "Events",
              screen: S.Alarms, newTab: S.Settings },
            { tag: "Events from Service", tab: S.Service, menu: "serviceMenu", path: "Events",
              screen: S.Alarms, newTab: S.Service },
            { tag: "Technical Support from Service", tab: S.Service, menu: "serviceMenu",
              path: "Technical Support", screen: S.TechnicalSupport, newTab: S.Service },
            { tag: "Technical Support from Setup", tab: S.Settings, menu: "settingsMenu",
              path: "Technical Support", screen: S.TechnicalSupport, newTab: S.Settings },
            { tag: "Thresholds", tab: S.Operations, menu: "operationsMenu", path: "Thresholds",
              screen: S.Thresholds, newTab: S.Operations },
            { tag: "Serial Ports", tab: S.Service, menu: "serviceMenu", path: "Configure Unit/Serial Ports",
              screen: S.SerialPortSettings, newTab: S.Service },
            { tag: "Audit Log from Operate", tab: S.Operations, menu: "operationsMenu", path: "Logs/Audit Log",
              screen: S.AuditLog, newTab: S.Operations }
        ]
    }
    function test_menu_navigation(data) {
        var shell = createShell()
        shellPresenter.setUserRole(IShellPresenter.ServiceRole)
        shellPresenter.currentTab = data.tab
        settle()
        var mainMenu = openMenu(shell)
        compare(mainMenu.model.length, shell[data.menu].length)
        var history = String(Settings.settingValue(ISettings.MenuUsageHistory))
        var parts = data.path.split("/")
        // Through the menu's rows, sub-menus included.
        for (var i = 0; i < parts.length; ++i) {
            var row = menuRow(mainMenu.menu, parts[i])
            verify(row.visible)
            mouseClick(row)
            settle()
        }
        compare(shellPresenter.currentScreen, data.screen)
        compare(shellPresenter.currentTab, data.newTab)
        // The header lights the tab whose menu the screen is under.
        var tabs = {}
        tabs[IShellPresenter.Status] = "statusTab"
        tabs[IShellPresenter.Operations] = "operateTab"
        tabs[IShellPresenter.Settings] = "setupTab"
        tabs[IShellPresenter.Service] = "serviceTab"
        for (var tab in tabs)
            compare(child(shell, tabs[tab]).checked, Number(tab) === data.newTab, tabs[tab])
        // The choice is counted in the menu-usage history.
        verify(String(Settings.settingValue(ISettings.MenuUsageHistory)) !== history)
        verify(!mainMenu.show)
        tryCompare(mainMenu, "visible", false)
        // The screen manager shows a placeholder for a screen not shipped yet.
        var manager = child(shell, "screenManager")
        compare(manager.currentScreenEnum, data.screen)
        verify(manager.currentScreen.visible)
    }

    // The control update screen's panel opens the shell's update wizard.
    function test_control_update_reaches_wizard() {
        var shell = createShell()
        shellPresenter.setUserRole(IShellPresenter.ServiceRole)
        shellPresenter.currentScreen = IShellPresenter.ControlUpgrade
        var manager = child(shell, "screenManager")
        tryVerify(function() { return findChild(manager, "controlUpgradePanel") !== null })
        compare(findChild(manager, "controlUpgradePanel").wizard, child(shell, "commonUpdateWizard"))
    }

    function test_menu_title_and_search_tab() {
        var shell = createShell()
        var mainMenu = child(shell, "mainMenu")
        compare(mainMenu.title, "Status")
        shellPresenter.setUserRole(IShellPresenter.AdminRole)
        shellPresenter.currentTab = IShellPresenter.Settings
        compare(mainMenu.title, "Setup")
        shellPresenter.currentTab = IShellPresenter.Operations
        compare(mainMenu.title, "Operate")
        // In the search tab the menu button does nothing.
        shellPresenter.currentTab = IShellPresenter.Search
        compare(mainMenu.model.length, 0)
        mouseClick(child(shell, "menuButtonArea"))
        verify(!mainMenu.show)
        verify(!mainMenu.visible)
    }

    // A tab's menu only for a role that may use the tab, whatever made the
    // tab current: here a screen of its range.
    function test_menu_by_role_data() {
        var S = IShellPresenter
        return [
            { tag: "observer on Setup", role: S.ObserverRole, screen: S.Import, tab: S.Settings, offered: false },
            { tag: "operator on Setup", role: S.OperatorRole, screen: S.Import, tab: S.Settings, offered: false },
            { tag: "admin on Setup", role: S.AdminRole, screen: S.Import, tab: S.Settings, offered: true },
            { tag: "observer on Operate", role: S.ObserverRole, screen: S.Thresholds, tab: S.Operations,
              offered: false },
            { tag: "operator on Operate", role: S.OperatorRole, screen: S.Thresholds, tab: S.Operations,
              offered: true },
            { tag: "admin on Service", role: S.AdminRole, screen: S.Diagnostic, tab: S.Service, offered: false },
            { tag: "service on Service", role: S.ServiceRole, screen: S.Diagnostic, tab: S.Service, offered: true },
            { tag: "observer on Status", role: S.ObserverRole, screen: S.Alarms, tab: S.Status, offered: true }
        ]
    }
    function test_menu_by_role(data) {
        var shell = createShell()
        shellPresenter.setUserRole(data.role)
        shellPresenter.currentScreen = data.screen
        compare(shellPresenter.currentTab, data.tab)
        settle()
        var mainMenu = child(shell, "mainMenu")
        mouseClick(child(shell, "menuButtonArea"))
        compare(mainMenu.show, data.offered)
        compare(mainMenu.model.length > 0, data.offered)
        if (data.offered) {
            mouseClick(shell, shell.width - 10, shell.height - 10)
            tryCompare(mainMenu, "visible", false)
        }
        // Logging out takes the menu away at once, on any tab.
        shellPresenter.setUserRole(IShellPresenter.ObserverRole)
        compare(mainMenu.model.length > 0, data.tab === IShellPresenter.Status)
    }

    // A sub-menu wider or narrower than the level it opens from stays where
    // the menu slid in, whole on the window, as does the level it goes back
    // to: every row can be touched, on every tab's menu.
    function test_menu_levels_stay_on_the_window_data() {
        var S = IShellPresenter
        return [
            { tag: "Status", tab: S.Status },
            { tag: "Operate", tab: S.Operations },
            { tag: "Setup", tab: S.Settings },
            { tag: "Service", tab: S.Service }
        ]
    }
    function test_menu_levels_stay_on_the_window(data) {
        var shell = createShell()
        shellPresenter.setUserRole(IShellPresenter.ServiceRole)
        shellPresenter.currentTab = data.tab
        settle()
        var menu = openMenu(shell).menu
        var onWindow = function(what) {
            var corner = menu.mapToItem(null, 0, 0)
            verify(corner.x >= 0 && corner.y >= 0 && corner.x + menu.width <= testCase.width
                   && corner.y + menu.height <= testCase.height,
                   what + ": the menu at " + corner.x + "," + corner.y + " " + menu.width + "x" + menu.height)
        }
        var top = menu.currentActions
        var subMenus = 0
        for (var i = 0; i < top.length; ++i) {
            if (!menu.listed(top[i]) || top[i].subActions.length === 0)
                continue
            mouseClick(menuRow(menu, top[i].name))
            settle()
            compare(menu.currentTitle, top[i].title)
            onWindow(top[i].name)
            mouseClick(child(menu, "titleBar"))
            settle()
            verify(!menu.inSubMenu)
            onWindow(top[i].name + ", back")
            ++subMenus
        }
        verify(subMenus > 0)
    }

    function test_menu_closes_when_idle() {
        var shell = createShell()
        var mainMenu = openMenu(shell)
        verify(mainMenu.visible)
        mouseClick(child(mainMenu.menu, "item_Logs"))
        verify(mainMenu.menu.inSubMenu)
        shellPresenter.screenIsIdle = true
        verify(!mainMenu.show)
        verify(!mainMenu.menu.inSubMenu)
        tryCompare(mainMenu, "visible", false)
        // A touch outside the menu closes it too.
        shellPresenter.screenIsIdle = false
        shell.openMenu()
        mouseClick(shell, shell.width - 10, shell.height - 10)
        verify(!mainMenu.show)
    }

    function test_export_overlay() {
        shellPresenter.setMediaFolders(["sda1"])
        var shell = createShell()
        shellPresenter.setUserRole(IShellPresenter.AdminRole)
        shellPresenter.currentTab = IShellPresenter.Settings
        settle()
        openMenu(shell)
        mouseClick(child(shell.menu.menu, "item_Settings"))
        settle()
        mouseClick(child(shell.menu.menu, "item_Export"))
        var screen = child(shell, "screenManager").currentScreen
        var panel = screen.fullScreenOverlayItem
        verify(panel !== null)
        compare(panel.title, "EXPORT FILE")
        compare(panel.presenter, shellPresenter)
        tryCompare(shell.menu, "visible", false)
        mouseClick(child(panel, "cancelButton"))
        compare(screen.fullScreenOverlayItem, null)
        // Another screen removes the overlay from the screen that had it.
        shell.openExport()
        verify(screen.fullScreenOverlayItem !== null)
        shellPresenter.currentScreen = IShellPresenter.Alarms
        compare(shell.exportScreen, null)
        shellPresenter.setMediaFolders([])
    }

    function test_export_entry_follows_support() {
        var shell = createShell()
        var exportAction = action(shell.settingsMenu, "Settings/Export")
        compare(exportAction.visible, shellPresenter.exportSupported)
    }

    function test_search_overlay() {
        var shell = createShell()
        var searchTab = child(shell, "searchTab")
        verify(searchTab.visible)
        shellPresenter.setOrsanaServicesState(IShellPresenter.OrsanaServicesOn)
        verify(child(shell, "orsanaIndicator").visible)
        settle()
        mouseClick(child(searchTab, "tabArea"))
        compare(shellPresenter.currentTab, IShellPresenter.Search)
        verify(child(shell, "searchBar").visible)
        verify(!child(shell, "statusLine").visible)
        verify(!child(shell, "orsanaIndicator").visible)
        var field = child(shell, "searchField")
        field.text = "bat"
        compare(shell.searchText, "bat")
        var screen = child(shell, "screenManager").currentScreen
        verify(screen.fullScreenOverlayItem !== null)
        compare(screen.fullScreenOverlayItem.title, "SEARCH RESULT")
        compare(screen.fullScreenOverlayItem.searchText, "bat")
        // Closing goes back to the last tab and removes the overlay.
        mouseClick(child(shell, "searchCloseButton"))
        compare(shellPresenter.currentTab, IShellPresenter.Status)
        compare(screen.fullScreenOverlayItem, null)
        verify(!child(shell, "searchBar").visible)
    }

    function test_footer() {
        shellPresenter.setFooterVisible(true)
        var shell = createShell()
        var footer = child(shell, "footer")
        verify(footer.visible)
        var content = child(shell, "contentArea")
        compare(content.y + content.height, footer.y)
        shellPresenter.setFooterVisible(false)
        var other = createShell()
        verify(!child(other, "footer").visible)
        var otherContent = child(other, "contentArea")
        compare(otherContent.y + otherContent.height, other.height)
    }

    function test_help_drawer() {
        var shell = createShell()
        var loader = child(shell, "helpDrawer")
        verify(loader.item !== null)
        loader.item.opened = true
        var background = child(shell, "helpBackground")
        verify(background.visible)
        // Closing the background closes the drawer.
        background.visible = false
        verify(!loader.item.opened)
        loader.item.opened = true
        shell.closeAllPopups()
        verify(!loader.item.opened)
        var components = shellPresenter.supportedComponents
        shellPresenter.setSupportedComponents(components.filter(function(c) {
            return c !== IShellPresenter.HelpComponent
        }))
        compare(loader.item, null)
    }

    function test_operation_mode_indicator_data() {
        var S = IShellPresenter
        return [
            { tag: "none", mode: S.NoMode, image: "" },
            { tag: "normal", mode: S.DefaultMode, image: "ModeNormal.png" },
            { tag: "eco", mode: S.EcoMode, image: "ModeEco.png" },
            { tag: "service", mode: S.ServiceMode, image: "ModeService.png" }
        ]
    }
    function test_operation_mode_indicator(data) {
        var component = Qt.createComponent("qrc:/Pelmora/Shell/OperationModeIndicator.qml")
        var indicator = createTemporaryObject(component, testCase)
        shellPresenter.setOperationMode(data.mode)
        compare(indicator.image, data.image)
        compare(child(indicator, "modeImage").visible, data.image !== "")
        shellPresenter.setOperationMode(IShellPresenter.NoMode)
    }
}
