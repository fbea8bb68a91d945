import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import "../Screens"
import "../Panels"
import "../Util"

// The frame every screen lives in: header, screen area, footer, the main
// menus, the help drawer, the idle screen, message boxes and the export
// and search overlays. Screens and panels reach supportedComponents,
// screenManager and the pop-up layer flyoutFog by id.
Item {
    id: shell

    // The header's search text.
    property string searchText
    // The current message box and whether it ignores closing all pop-ups.
    property QtObject messageBox: null
    property bool messageBoxModal: false
    property QtObject orsanaBox: null
    // The screens that hold the export and the search overlays.
    property Item exportScreen: null
    property Item searchScreen: null
    // The tab whose menu was opened; menu choices are recorded under it.
    property int menuTab: IShellPresenter.Status
    readonly property int currentTab: Presentation.shell.currentTab
    readonly property int role: Presentation.shell.userRole
    // The role the frame last saw: a drop below it closes what it opened.
    property int heldRole: IShellPresenter.ObserverRole
    // The current tab's menu is offered only to a role that may use it.
    readonly property bool menuAllowed: roleMayUseTab(currentTab)
    readonly property alias supportedComponents: supportedComponents
    readonly property alias screenManager: screenManager
    readonly property alias header: header
    readonly property alias footer: footer
    readonly property alias menu: menu
    readonly property alias helpDrawer: helpDrawerLoader
    readonly property alias idleScreen: idleScreen
    readonly property alias commonUpdateWizard: commonUpdateWizard
    property var statusMenu: [welcomePageAction, eventsAction, logsAction, batteryRunTimeAction, meteringAction,
        outputCurrentVoltageAction, orsanaServicesAction, communicationCardsAction, screenSaverAction,
        totalRunHoursAction, componentsAction, displayOptionsAction, technicalSupportAction, aboutAction]
    property var operationsMenu: [eventsAction, logsAction, batteryOperationsAction, thresholdsAction,
        bypassTransferAction, upsPerfomanceAction, systemOperationsAction, screenSaverAction,
        technicalSupportAction, aboutAction]
    property var serviceMenu: [eventsAction, logsAction, backupAndRestoreAction, systemUpdateAction,
        diagnosticsAction, sparePartsAction, menuUsageHistoryAction, serviceModeAction, schedulerAction,
        configureUnitAction, technicalSupportAction, aboutAction]
    property var settingsMenu: [eventsAction, logsAction, managePermissionsAction, batterySettingsAction,
        networkAction, inputContactAction, outputContactAction, configureStatusGaugeAction, settingsAction,
        displayOptionsAction, technicalSupportAction, aboutAction]

    // Asks the entry QML to show the getting-started wizard.
    signal showGettingStarted()

    function readSupportedComponents() {
        var s = Presentation.shell
        supportedComponents.operatorTab = s.isSupportedComponent(IShellPresenter.OperatorTabComponent)
        supportedComponents.setupTab = s.isSupportedComponent(IShellPresenter.SetupTabComponent)
        supportedComponents.serviceTab = s.isSupportedComponent(IShellPresenter.ServiceTabComponent)
        supportedComponents.help = s.isSupportedComponent(IShellPresenter.HelpComponent)
        supportedComponents.search = s.isSupportedComponent(IShellPresenter.SearchComponent)
        supportedComponents.statusMessage = s.isSupportedComponent(IShellPresenter.StatusMessageComponent)
        supportedComponents.orsanaServices = s.isSupportedComponent(IShellPresenter.OrsanaServicesComponent)
        supportedComponents.healthGauge = s.isSupportedComponent(IShellPresenter.HealthGaugeComponent)
        supportedComponents.parameterButtons = s.isSupportedComponent(IShellPresenter.ParameterButtonsComponent)
        supportedComponents.healthBar = s.isSupportedComponent(IShellPresenter.HealthBarComponent)
        supportedComponents.systemMetering = s.isSupportedComponent(IShellPresenter.SystemMeteringComponent)
    }

    // The role a tab's menu needs; -1 for none.
    function roleOfTab(tab) {
        switch (tab) {
        case IShellPresenter.Status: return IShellPresenter.ObserverRole
        case IShellPresenter.Operations: return IShellPresenter.OperatorRole
        case IShellPresenter.Settings: return IShellPresenter.AdminRole
        case IShellPresenter.Service: return IShellPresenter.ServiceRole
        default: return -1
        }
    }
    // Whether the current role may use a tab's menu, whatever made the tab
    // current (a screen of another tab's range moves the tab too). Reads
    // `role`, so that a binding follows the role.
    function roleMayUseTab(tab) {
        var needed = roleOfTab(tab)
        return role >= IShellPresenter.ObserverRole && needed >= 0 && Presentation.shell.allows(needed)
    }
    function menuModelFor(tab) {
        switch (tab) {
        case IShellPresenter.Status: return statusMenu
        case IShellPresenter.Operations: return operationsMenu
        case IShellPresenter.Service: return serviceMenu
        case IShellPresenter.Settings: return settingsMenu
        default: return []
        }
    }
    function menuTitleFor(tab) {
        switch (tab) {
        case IShellPresenter.Status: return qsTr("Status")
        case IShellPresenter.Operations: return qsTr("Operate")
        case IShellPresenter.Service: return qsTr("Service")
        case IShellPresenter.Settings: return qsTr("Setup")
        default: return ""
        }
    }
    function menuIconFor(tab) {
        switch (tab) {
        case IShellPresenter.Status: return Skin.header.tabBar.statusTab.icon
        case IShellPresenter.Operations: return Skin.header.tabBar.operateTab.icon
        case IShellPresenter.Service: return Skin.header.tabBar.serviceTab.icon
        case IShellPresenter.Settings: return Skin.header.tabBar.setupTab.icon
        default: return ""
        }
    }
    function openMenu() {
        if (menu.model.length === 0)
            return
        menuTab = currentTab
        menu.show = true
    }

    // Replaces the current message box by a new one in the pop-up layer.
    function openMessageBox(title, text, buttons, modal) {
        if (messageBox)
            messageBox.hide()
        Presentation.shell.screenIsIdle = false
        Presentation.shell.backlightOff = false
        messageBoxModal = modal === true
        messageBox = messageBoxComponent.createObject(flyoutFog, {
            title: title, text: text, buttonModel: buttons ? buttons : []
        })
        return messageBox
    }
    function closeMessageBox() {
        if (messageBox)
            messageBox.hide()
        messageBox = null
    }
    // Hides the pop-ups above the first two children of the pop-up layer
    // (a modal message box stays), the screen manager's extra children,
    // and the help drawer.
    function closeAllPopups() {
        var popups = flyoutFog.children
        for (var i = popups.length - 1; i >= 2; --i) {
            var popup = popups[i]
            if (popup === messageBox && messageBoxModal)
                continue
            if (typeof popup.hide === "function")
                popup.hide()
        }
        var children = screenManager.children
        for (var j = children.length - 1; j >= 25; --j) {
            var child = children[j]
            if (typeof child.hide === "function") {
                child.parent = null
                child.hide()
            }
        }
        if (helpDrawerLoader.item)
            helpDrawerLoader.item.opened = false
    }
    // Whether a pop-up may stay when the role drops: a message box whose
    // buttons run nothing ("Please wait", a notice with OK only).
    function runsNoOperation(popup) {
        var buttons = popup ? popup.buttonModel : undefined
        if (buttons === undefined || buttons === null)
            return false
        for (var i = 0; i < buttons.length; ++i) {
            if (typeof buttons[i].callback === "function" || buttons[i].handleSlot)
                return false
        }
        return true
    }
    // A drop of the role ends everything above the screens that the higher
    // role opened, of whatever kind (a wizard, a panel, a flyout, a question
    // whose button runs an operation), and its unsaved edits with it: each
    // pop-up goes by its own hide() where it has one, else it is destroyed,
    // and every screen's overlays close, on cached screens too.
    function closeForRoleDrop() {
        var popups = flyoutFog.popups()
        for (var i = popups.length - 1; i >= 0; --i) {
            if (!runsNoOperation(popups[i]))
                flyoutFog.hidePopup(popups[i])
        }
        removeExportOverlay()
        removeSearchOverlay()
        screenManager.closeForRoleDrop()
        closeAllPopups()
    }
    function handleRoleChanged() {
        var dropped = !Presentation.shell.allows(heldRole)
        heldRole = Presentation.shell.userRole
        if (dropped)
            closeForRoleDrop()
    }
    // Back to the role without PIN, recorded in the audit log.
    function returnToDefaultRole() {
        var s = Presentation.shell
        if (s.autoLogin()) {
            Presentation.auditLog.logout()
            if (!s.defaultLogin())
                Presentation.auditLog.login(s.userRole)
        }
    }
    function askSleep() {
        openMessageBox(qsTr("SLEEP MODE") + Presentation.translationToken,
                       qsTr("Are you sure you want this display to go to sleep?") + Presentation.translationToken,
                       [{ name: qsTr("Cancel") + Presentation.translationToken },
                        { name: qsTr("Sleep") + Presentation.translationToken, ActivePath: true,
                          callback: function() { shell.sleep() } }], false)
    }
    function sleep() {
        returnToDefaultRole()
        Presentation.shell.screenIsIdle = true
    }
    function orsanaServicesText() {
        var settings = Presentation.settings
        var contact = "\n" + settings.settingValue(ISettings.OrsanaServiceLocalName)
                    + "\n" + settings.settingValue(ISettings.OrsanaServiceLocalContactInformation)
        switch (Presentation.shell.orsanaServicesState) {
        case IShellPresenter.OrsanaServicesOn:
            return qsTr("ORSANA Services is enabled and operating correctly.\n\nORSANA Services provides increased uptime and operational efficiency\nthrough continuous monitoring, expert analysis, and\nproactive response.")
        case IShellPresenter.OrsanaServicesOff:
            return qsTr("ORSANA Services has been enabled, however a problem\n is preventing proper operation.\n\nFor assistance in correcting this problem please contact:\n") + contact
        default:
            return qsTr("ORSANA Services is available for this product, however it has not\nbeen enabled.\n\nFor assistance in enabling this feature please contact:\n") + contact
        }
    }
    function showOrsanaServicesStatus() {
        orsanaBox = openMessageBox(qsTr("Orsana Services Status") + Presentation.translationToken,
                                   orsanaServicesText(), [{ name: qsTr("OK") + Presentation.translationToken }],
                                   false)
    }
    // The export overlay on the current screen, until cancel, save or
    // another screen.
    function openExport() {
        var screen = screenManager.currentScreen
        if (!screen || typeof screen.indexOfPanelAt !== "function")
            return
        removeExportOverlay()
        exportScreen = screen
        screen.fullScreenOverlayPanel = exportPanelComponent
    }
    function removeExportOverlay() {
        if (exportScreen && exportScreen.fullScreenOverlayPanel === exportPanelComponent)
            exportScreen.fullScreenOverlayPanel = undefined
        exportScreen = null
    }
    function showSearch(text) {
        searchText = text
        var screen = screenManager.currentScreen
        if (!screen || typeof screen.indexOfPanelAt !== "function")
            return
        if (searchScreen !== screen)
            removeSearchOverlay()
        searchScreen = screen
        if (screen.fullScreenOverlayPanel !== searchPanelComponent)
            screen.fullScreenOverlayPanel = searchPanelComponent
    }
    function removeSearchOverlay() {
        if (searchScreen && searchScreen.fullScreenOverlayPanel === searchPanelComponent)
            searchScreen.fullScreenOverlayPanel = undefined
        searchScreen = null
    }

    Component.onCompleted: {
        heldRole = Presentation.shell.userRole
        readSupportedComponents()
        supportedComponents.loginTab = Presentation.shell.isSupportedScreen(IShellPresenter.Login)
    }

    QtObject {
        id: supportedComponents
        objectName: "supportedComponents"
        property bool operatorTab
        property bool setupTab
        property bool serviceTab
        property bool help
        property bool search
        property bool statusMessage
        property bool orsanaServices
        property bool healthGauge
        property bool parameterButtons
        property bool healthBar
        property bool systemMetering
        // Read once, when the frame is made.
        property bool loginTab
    }

    Connections {
        target: Presentation.shell
        function onSupportedComponentsChanged() { shell.readSupportedComponents() }
        function onShowMessagePanel(title, message, buttonInfoList, modal) {
            shell.openMessageBox(title, message, buttonInfoList, modal)
        }
        function onHideMessagePanel() { shell.closeMessageBox() }
        function onUserRoleChanged() { shell.handleRoleChanged() }
        function onUsbInserted() {
            if (Presentation.shell.userRole === IShellPresenter.ServiceRole && !commonUpdateWizard.visible) {
                shell.closeAllPopups()
                Presentation.shell.currentScreen = IShellPresenter.ServiceUpgrade
            }
        }
        function onOrsanaServicesStateChanged() {
            if (shell.orsanaBox)
                shell.orsanaBox.hide()
        }
        function onCurrentScreenChanged() { shell.removeExportOverlay() }
        function onCurrentTabChanged() {
            if (Presentation.shell.currentTab !== IShellPresenter.Search)
                shell.removeSearchOverlay()
        }
    }

    // Entries of the Status menu.
    // The welcome page, while it is the way to set a unit never set up for
    // whoever is at the screen: still due after the wizard's model numbers
    // built no board, or an import enabled none.
    MenuScreenAction {
        id: welcomePageAction
        name: QT_TRANSLATE_NOOP("Shell", "Configure Wizard")
        screen: IShellPresenter.GettingStarted
        opensScreen: false
        roleAllows: !!Presentation.gettingStartedWizard && Presentation.gettingStartedWizard.visible
                    && Presentation.gettingStartedWizard.settingUp
        onTriggered: shell.showGettingStarted()
    }
    MenuScreenAction { id: batteryRunTimeAction; name: QT_TRANSLATE_NOOP("Shell", "Battery Run Time"); screen: IShellPresenter.BatteryReadings }
    MenuScreenAction { id: meteringAction; name: QT_TRANSLATE_NOOP("Shell", "Metering"); screen: IShellPresenter.Metering }
    MenuScreenAction { id: outputCurrentVoltageAction; name: QT_TRANSLATE_NOOP("Shell", "Output Current / Voltage"); screen: IShellPresenter.OutputCurrentVoltage }
    MenuScreenAction { id: orsanaServicesAction; name: QT_TRANSLATE_NOOP("Shell", "ORSANA Services"); screen: IShellPresenter.OrsanaServices }
    MenuScreenAction { id: communicationCardsAction; name: QT_TRANSLATE_NOOP("Shell", "Communication Cards"); screen: IShellPresenter.CommunicationCards }
    MenuScreenAction { id: totalRunHoursAction; name: QT_TRANSLATE_NOOP("Shell", "Total Run Hours"); screen: IShellPresenter.TotalRunHours }
    MenuScreenAction { id: componentsAction; name: QT_TRANSLATE_NOOP("Shell", "Components"); screen: IShellPresenter.Components }

    // Entries of the Operations menu.
    MenuScreenAction { id: batteryOperationsAction; name: QT_TRANSLATE_NOOP("Shell", "Battery Operations"); screen: IShellPresenter.BatteryOperations }
    MenuScreenAction { id: thresholdsAction; name: QT_TRANSLATE_NOOP("Shell", "Thresholds"); screen: IShellPresenter.Thresholds }
    MenuScreenAction { id: bypassTransferAction; name: QT_TRANSLATE_NOOP("Shell", "Bypass Transfer"); screen: IShellPresenter.BypassTransfer }
    MenuScreenAction { id: upsPerfomanceAction; name: QT_TRANSLATE_NOOP("Shell", "UPS Perfomance Monitor"); screen: IShellPresenter.UPSPerfomance }
    MenuScreenAction { id: systemOperationsAction; name: QT_TRANSLATE_NOOP("Shell", "System Operations"); screen: IShellPresenter.SystemOperations }

    // Entries of the Service menu.
    MenuScreenAction { id: backupAndRestoreAction; name: QT_TRANSLATE_NOOP("Shell", "Backup and Restore"); screen: IShellPresenter.BackupAndRestore }
    MenuAction {
        id: systemUpdateAction
        name: QT_TRANSLATE_NOOP("Shell", "System Update")
        title: qsTranslate("Shell", name) + Presentation.translationToken
        visible: displayUpdateAction.visible || controlUpdateAction.visible
        subActions: [
            MenuScreenAction { id: displayUpdateAction; name: QT_TRANSLATE_NOOP("Shell", "Display Update"); screen: IShellPresenter.ServiceUpgrade },
            MenuScreenAction { id: controlUpdateAction; name: QT_TRANSLATE_NOOP("Shell", "Control Update"); screen: IShellPresenter.ControlUpgrade }
        ]
    }
    MenuScreenAction { id: diagnosticsAction; name: QT_TRANSLATE_NOOP("Shell", "Diagnostics"); screen: IShellPresenter.Diagnostic }
    MenuScreenAction { id: sparePartsAction; name: QT_TRANSLATE_NOOP("Shell", "Spare Parts"); screen: IShellPresenter.SpareParts }
    MenuScreenAction { id: menuUsageHistoryAction; name: QT_TRANSLATE_NOOP("Shell", "Menu Usage History"); screen: IShellPresenter.MenuUsageHistory }
    MenuScreenAction { id: serviceModeAction; name: QT_TRANSLATE_NOOP("Shell", "Service Mode"); screen: IShellPresenter.ServiceScreen }
    MenuScreenAction { id: schedulerAction; name: QT_TRANSLATE_NOOP("Shell", "Scheduler"); screen: IShellPresenter.Scheduler }
    MenuAction {
        id: configureUnitAction
        name: QT_TRANSLATE_NOOP("Shell", "Configure Unit")
        title: qsTranslate("Shell", name) + Presentation.translationToken
        subActions: [
            MenuScreenAction { name: QT_TRANSLATE_NOOP("Shell", "Settings"); screen: IShellPresenter.ConfigureUnit },
            MenuScreenAction {
                name: QT_TRANSLATE_NOOP("Shell", "Configure Wizard")
                screen: IShellPresenter.GettingStarted
                opensScreen: false
                // Not a screen: the entry QML's getting-started wizard.
                onTriggered: shell.showGettingStarted()
            },
            MenuScreenAction { name: QT_TRANSLATE_NOOP("Shell", "Serial Ports"); screen: IShellPresenter.SerialPortSettings },
            MenuScreenAction { name: QT_TRANSLATE_NOOP("Shell", "Initialize Boards"); screen: IShellPresenter.InitBoards }
        ]
    }

    // Entries of the Settings menu.
    MenuScreenAction { id: managePermissionsAction; name: QT_TRANSLATE_NOOP("Shell", "Manage Permissions"); screen: IShellPresenter.ManagePermissions }
    MenuScreenAction { id: batterySettingsAction; name: QT_TRANSLATE_NOOP("Shell", "Battery"); screen: IShellPresenter.BatterySettings }
    MenuScreenAction { id: networkAction; name: QT_TRANSLATE_NOOP("Shell", "Network"); screen: IShellPresenter.NetworkSettings }
    MenuScreenAction { id: inputContactAction; name: QT_TRANSLATE_NOOP("Shell", "Input Contact"); screen: IShellPresenter.InputContactSettings }
    MenuScreenAction { id: outputContactAction; name: QT_TRANSLATE_NOOP("Shell", "Output Contact"); screen: IShellPresenter.OutputContactSettings }
    MenuScreenAction { id: configureStatusGaugeAction; name: QT_TRANSLATE_NOOP("Shell", "Configure Status Gauge"); screen: IShellPresenter.ConfigureStatusGauge }
    MenuAction {
        id: settingsAction
        name: QT_TRANSLATE_NOOP("Shell", "Settings")
        title: qsTranslate("Shell", name) + Presentation.translationToken
        subActions: [
            MenuScreenAction { name: QT_TRANSLATE_NOOP("Shell", "Unit"); screen: IShellPresenter.SettingsScreen },
            MenuAction {
                name: QT_TRANSLATE_NOOP("Shell", "Export")
                title: qsTranslate("Shell", name) + Presentation.translationToken
                visible: Presentation.shell.exportSupported
                onTriggered: shell.openExport()
            },
            MenuScreenAction { name: QT_TRANSLATE_NOOP("Shell", "Import"); screen: IShellPresenter.Import }
        ]
    }

    // Entries of all menus.
    MenuScreenAction { id: eventsAction; name: QT_TRANSLATE_NOOP("Shell", "Events"); screen: IShellPresenter.Alarms }
    MenuAction {
        id: logsAction
        name: QT_TRANSLATE_NOOP("Shell", "Logs")
        title: qsTranslate("Shell", name) + Presentation.translationToken
        subActions: [
            MenuScreenAction { name: QT_TRANSLATE_NOOP("Shell", "Audit Log"); screen: IShellPresenter.AuditLog },
            MenuScreenAction { name: QT_TRANSLATE_NOOP("Shell", "Event Log"); screen: IShellPresenter.EventLog },
            MenuScreenAction { name: QT_TRANSLATE_NOOP("Shell", "Energy Log"); screen: IShellPresenter.EnergyLog },
            MenuScreenAction { name: QT_TRANSLATE_NOOP("Shell", "Battery Log"); screen: IShellPresenter.BatteryLog },
            MenuScreenAction {
                name: QT_TRANSLATE_NOOP("Shell", "MCP Log")
                screen: IShellPresenter.McpLog
                roleAllows: shell.role === IShellPresenter.ServiceRole
            },
            MenuScreenAction {
                name: QT_TRANSLATE_NOOP("Shell", "SYS Log")
                screen: IShellPresenter.SysLog
                roleAllows: shell.role === IShellPresenter.ServiceRole
            }
        ]
    }
    MenuAction {
        id: displayOptionsAction
        name: QT_TRANSLATE_NOOP("Shell", "Display Options")
        title: qsTranslate("Shell", name) + Presentation.translationToken
        subActions: [
            MenuScreenAction {
                name: QT_TRANSLATE_NOOP("Shell", "Customize Layout")
                screen: IShellPresenter.CustomizeLayout
                roleAllows: shell.role >= Presentation.shell.roleFor(IShellPresenter.ChangeLayout)
            },
            MenuScreenAction { name: QT_TRANSLATE_NOOP("Shell", "Display Properties"); screen: IShellPresenter.DisplayProperties },
            MenuScreenAction { name: QT_TRANSLATE_NOOP("Shell", "Date & Time"); screen: IShellPresenter.DateAndTime },
            MenuScreenAction { name: QT_TRANSLATE_NOOP("Shell", "Formats"); screen: IShellPresenter.Formats },
            MenuScreenAction { name: QT_TRANSLATE_NOOP("Shell", "Custom Labels"); screen: IShellPresenter.CustomLabels }
        ]
    }
    MenuScreenAction {
        id: screenSaverAction
        name: QT_TRANSLATE_NOOP("Shell", "Screen Saver")
        screen: IShellPresenter.ScreenSaver
        opensScreen: false
        // Not a screen: the sleep-mode question.
        onTriggered: shell.askSleep()
    }
    MenuScreenAction { id: technicalSupportAction; name: QT_TRANSLATE_NOOP("Shell", "Technical Support"); screen: IShellPresenter.TechnicalSupport }
    MenuScreenAction { id: aboutAction; name: QT_TRANSLATE_NOOP("Shell", "About"); screen: IShellPresenter.About }

    Header {
        id: header
        objectName: "header"
        width: parent.width
        z: 1
        supported: supportedComponents
        onShowMenu: shell.openMenu()
        onSearch: shell.showSearch(params)
        onLoginPressed: {
            if (Presentation.shell.defaultLogin())
                screenManager.loginRequested()
            else
                shell.closeAllPopups()
        }
        onOrsanaServicesClicked: shell.showOrsanaServicesStatus()
        Component.onCompleted: flyoutFog.setOcclusionItem(loginTab)
    }

    Image {
        id: contentArea
        objectName: "contentArea"
        anchors.top: header.bottom
        anchors.bottom: footer.visible ? footer.top : parent.bottom
        width: parent.width
        source: Skin.imagePath(Skin.body.backgroundImage)

        ScreenManager {
            id: screenManager
            objectName: "screenManager"
            anchors.fill: parent
            anchors.leftMargin: Skin.body.panelPadding
            anchors.rightMargin: supportedComponents.help ? Skin.body.panelRightPadding : Skin.body.panelPadding
            visible: !(idleScreen.visible && idleScreen.opacity === 1)
        }
    }

    Footer {
        id: footer
        objectName: "footer"
        anchors.bottom: parent.bottom
        width: parent.width
        visible: Presentation.shell.footerVisible
    }

    // The help drawer hangs between header and footer, above a modal
    // background while it is open.
    Item {
        id: helpArea
        anchors.top: header.bottom
        anchors.bottom: footer.visible ? footer.top : parent.bottom
        width: parent.width
        z: header.z + 1

        ModalDialogBackground {
            id: helpBackground
            objectName: "helpBackground"
            visible: helpDrawerLoader.item !== null && helpDrawerLoader.item.opened
            onVisibleChanged: if (!visible && helpDrawerLoader.item) helpDrawerLoader.item.opened = false
        }
        Loader {
            id: helpDrawerLoader
            objectName: "helpDrawer"
            anchors.fill: parent
            z: 1
            active: supportedComponents.help
            sourceComponent: HelpDrawer {}
        }
    }

    MainMenu {
        id: menu
        objectName: "mainMenu"
        z: 5
        model: shell.menuAllowed ? shell.menuModelFor(shell.currentTab) : []
        title: shell.menuTitleFor(shell.currentTab) + Presentation.translationToken
        icon: shell.menuIconFor(shell.currentTab)
        onModelChanged: shell.closeAllPopups()
        onActionTriggered: {
            if (Presentation.menuHistory)
                Presentation.menuHistory.update(shell.menuTab, shell.role, action.name)
        }
    }

    // The update wizard of the Service menu; hidden until it is used.
    UpdateWizard {
        id: commonUpdateWizard
        objectName: "commonUpdateWizard"
        anchors.fill: parent
        z: 6
        visible: false
    }

    Loader {
        id: idleScreen
        objectName: "idleScreen"
        anchors.fill: parent
        z: 10
        visible: Presentation.shell.screenIsIdle
        active: visible
        sourceComponent: {
            var component = screenManager.componentOf(Qt.resolvedUrl("../Screens/IdleScreen.qml"))
            return component !== null ? component : idlePlaceholder
        }
        onLoaded: {
            if (item.show !== undefined)
                item.show = Qt.binding(function() { return Presentation.shell.screenIsIdle })
        }
        onVisibleChanged: {
            if (visible)
                shell.closeAllPopups()
            else
                Presentation.shell.currentScreen = IShellPresenter.StatusLanding
        }
    }

    Component {
        id: idlePlaceholder
        Rectangle {
            objectName: "idlePlaceholder"
            color: "black"
            MouseArea { anchors.fill: parent }
        }
    }
    Component {
        id: messageBoxComponent
        MessageBox {}
    }
    Component {
        id: exportPanelComponent
        ExportFilePanel {
            presenter: Presentation.shell
            onCancelClicked: shell.removeExportOverlay()
            onSaveClicked: shell.removeExportOverlay()
        }
    }
    Component {
        id: searchPanelComponent
        SearchPanel {
            searchText: shell.searchText
            onSearch: {
                shell.searchText = ""
                header.searchField.text = ""
            }
        }
    }
}
