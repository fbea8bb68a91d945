import QtQuick 2.4
import Pelmora 1.0

// Creates, caches, shows and destroys the screens of the screen area after
// Presentation.shell.currentScreen. The table of screen components is filled
// at creation from the screens supported then, and completed when a screen
// supported later is first asked for; a supported screen whose file the
// module lacks gets a placeholder screen.
Item {
    id: manager

    property Item currentScreen: null
    property int currentScreenEnum: -1
    // Indexed by Screen value: { component, name } or undefined.
    property var screenComponents: []
    // Indexed by Screen value: the screens kept alive while hidden.
    property var cache: []

    // Screen value -> file of this folder; screens without a file have none.
    // Set at creation only: the table of components is filled once.
    property var screenFiles: {
        var s = IShellPresenter
        var files = {}
        files[s.StatusLanding] = "StatusScreen.qml"
        files[s.BatteryReadings] = "BatteryReadingsScreen.qml"
        files[s.Components] = "ComponentsScreen.qml"
        files[s.OrsanaServices] = "OrsanaServicesOperationsScreen.qml"
        files[s.CommunicationCards] = "CommunicationCardsScreen.qml"
        files[s.Metering] = "MeteringScreen.qml"
        files[s.Alarms] = "AlarmsScreen.qml"
        files[s.AlarmsNotifications] = "AlarmNotificationsScreen.qml"
        files[s.AuditLog] = "AuditLogScreen.qml"
        files[s.BatteryLog] = "BatteryLogScreen.qml"
        files[s.EnergyLog] = "EnergyLogScreen.qml"
        files[s.EventLog] = "EventLogScreen.qml"
        files[s.McpLog] = "McpLogScreen.qml"
        files[s.SysLog] = "SysLogScreen.qml"
        files[s.DisplayProperties] = "DisplaySettingsScreen.qml"
        files[s.Formats] = "FormatsScreen.qml"
        files[s.DateAndTime] = "DateAndTimeSettingsScreen.qml"
        files[s.CustomizeLayout] = "CustomizeLayoutScreen.qml"
        files[s.CustomLabels] = "CustomLabelsScreen.qml"
        files[s.OutputCurrentVoltage] = "OutputCurrentVoltageScreen.qml"
        files[s.TotalRunHours] = "TotalRunHoursScreen.qml"
        files[s.TechnicalSupport] = "TechnicalSupportScreen.qml"
        files[s.About] = "AboutScreen.qml"
        files[s.Thresholds] = "ThresholdsScreen.qml"
        files[s.SystemOperations] = "SystemOperationsScreen.qml"
        files[s.ServiceHistory] = "ServiceHistoryScreen.qml"
        files[s.SpareParts] = "SparePartsScreen.qml"
        files[s.Diagnostic] = "DiagnosticsScreen.qml"
        files[s.ServiceScreen] = "ServiceScreen.qml"
        files[s.Scheduler] = "SchedulerScreen.qml"
        files[s.ConfigureUnit] = "ConfigureUnitScreen.qml"
        files[s.MenuUsageHistory] = "MenuHistoryScreen.qml"
        files[s.BackupAndRestore] = "BackupAndRestoreScreen.qml"
        files[s.ServiceUpgrade] = "ServiceUpgradeScreen.qml"
        files[s.ControlUpgrade] = "ControlUpgradeScreen.qml"
        files[s.SerialPortSettings] = "SerialPortsSettingsScreen.qml"
        files[s.InitBoards] = "InitBoardsScreen.qml"
        files[s.ManagePermissions] = "ManagePermissionsScreen.qml"
        files[s.OutputContactSettings] = "OutputContactSettingsScreen.qml"
        files[s.SettingsScreen] = "UpsSettingsScreen.qml"
        files[s.BatterySettings] = "BatterySettingsScreen.qml"
        files[s.NetworkSettings] = "NetworkSettingsScreen.qml"
        files[s.InputContactSettings] = "InputContactSettingsScreen.qml"
        files[s.ConfigureStatusGauge] = "ConfigureStatusGaugeScreen.qml"
        files[s.Import] = "ImportSettingsScreen.qml"
        files[s.Login] = "LoginScreen.qml"
        files[s.UnitOperations] = "UnitOperationsScreen.qml"
        files[s.BatteryOperations] = "BatteryOperationsScreen.qml"
        files[s.UPSPerfomance] = "UpsPerfomanceMonitorScreen.qml"
        files[s.BypassTransfer] = "BypassTransferScreen.qml"
        return files
    }

    function listHas(list, value) {
        if (!list)
            return false
        for (var i = 0; i < list.length; ++i)
            if (Number(list[i]) === Number(value))
                return true
        return false
    }
    // The ready component of a screen file; null for a file that the
    // module does not ship. A shipped file with errors is reported.
    function componentOf(url) {
        var component = Qt.createComponent(url)
        if (component.status === Component.Ready)
            return component
        if (component.errorString().indexOf("No such file or directory") < 0)
            console.warn(component.errorString())
        return null
    }
    // The table entry of a supported screen with a file: its component, or
    // the placeholder when the module does not ship the file.
    function entryOf(screenEnum) {
        var file = screenFiles[screenEnum]
        if (file === undefined || !Presentation.shell.isSupportedScreen(screenEnum))
            return undefined
        var component = componentOf(Qt.resolvedUrl(file))
        return component !== null ? { component: component, name: "" }
                                  : { component: placeholderComponent,
                                      name: file.replace(/Screen\.qml$/, "").replace(/\.qml$/, "") }
    }
    function fillScreenComponents() {
        var table = []
        for (var key in screenFiles) {
            var entry = entryOf(Number(key))
            if (entry)
                table[Number(key)] = entry
        }
        screenComponents = table
    }
    // A new, invisible screen filling the manager, or null without a component.
    function createScreen(screenEnum) {
        var entry = screenComponents[screenEnum]
        if (!entry) {
            // Supported since the table was filled (a board enabled since the
            // start): its menu entry shows, so it must open.
            entry = entryOf(screenEnum)
            if (!entry)
                return null
            var table = screenComponents.slice()
            table[screenEnum] = entry
            screenComponents = table
        }
        var properties = { visible: false }
        if (entry.name !== "")
            properties.screenName = entry.name
        var item = entry.component.createObject(manager, properties)
        if (item)
            item.anchors.fill = manager
        return item
    }
    function cacheScreen(screenEnum, item) {
        var list = cache.slice()
        list[screenEnum] = item
        cache = list
    }
    function loadScreen(screenEnum) {
        screenEnum = Number(screenEnum)
        if (screenEnum === currentScreenEnum && currentScreen) {
            currentScreen.visible = true
            return
        }
        var item = cache[screenEnum]
        if (!item) {
            item = createScreen(screenEnum)
            if (!item)
                return
            if (listHas(Presentation.shell.screensToCache, screenEnum))
                cacheScreen(screenEnum, item)
        }
        var previous = currentScreen
        item.visible = true
        currentScreen = item
        currentScreenEnum = screenEnum
        if (previous && previous !== item) {
            if (cache.indexOf(previous) >= 0)
                previous.visible = false
            else
                previous.destroy()
        }
    }
    // A drop of the role closes what the screens opened over their panels,
    // on the shown screen and on the cached ones alike.
    function closeForRoleDrop() {
        var screens = cache.slice()
        if (currentScreen && screens.indexOf(currentScreen) < 0)
            screens.push(currentScreen)
        for (var i = 0; i < screens.length; ++i) {
            if (screens[i] && typeof screens[i].closeForRoleDrop === "function")
                screens[i].closeForRoleDrop()
        }
    }
    // Shows the login screen over the whole frame.
    function loginRequested() {
        var login = IShellPresenter.Login
        if (!Presentation.shell.isSupportedScreen(login))
            return
        var item = cache[login]
        if (!item) {
            item = createScreen(login)
            if (!item)
                return
            if (listHas(Presentation.shell.screensToCache, login))
                cacheScreen(login, item)
        }
        if (typeof item.show === "function")
            item.show()
    }

    Component.onCompleted: {
        fillScreenComponents()
        var startup = Presentation.shell.screensToCacheAtStartup
        for (var i = 0; startup && i < startup.length; ++i) {
            var screenEnum = Number(startup[i])
            var item = createScreen(screenEnum)
            if (item)
                cacheScreen(screenEnum, item)
        }
        loadScreen(IShellPresenter.StatusLanding)
    }

    Connections {
        target: Presentation.shell
        function onCurrentScreenChanged() { manager.loadScreen(Presentation.shell.currentScreen) }
    }

    Component {
        id: placeholderComponent
        PlaceholderScreen {}
    }
}
