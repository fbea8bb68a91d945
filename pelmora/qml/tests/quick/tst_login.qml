import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The login panel and screen, and the PIN management screen with the
// rules that keep the roles ordered.
TestCase {
    id: testCase
    name: "Login"
    when: windowShown
    visible: true
    width: Skin.body.width
    height: Skin.body.height

    readonly property var shellPresenter: Presentation.shell
    // Whether a test set up the status screen, which cleanup() undoes.
    property bool statusScreenShown: false
    property int firstButton: IStatusPanelPresenter.NoParameter

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
        z: 99
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    function setPins(operatorPin, adminPin, servicePin) {
        Settings.setSettingValue(ISettings.PinOperator, operatorPin)
        Settings.setSettingValue(ISettings.PinAdmin, adminPin)
        Settings.setSettingValue(ISettings.PinService, servicePin)
        shellPresenter.autoLogin()
    }
    function popups() {
        var list = []
        for (var i = 2; i < flyoutFog.children.length; ++i)
            list.push(flyoutFog.children[i])
        return list
    }
    function createPermissions() {
        var component = Qt.createComponent("qrc:/Pelmora/Screens/ManagePermissionsScreen.qml")
        compare(component.status, Component.Ready, component.errorString())
        var screen = createTemporaryObject(component, testCase, { width: testCase.width, height: testCase.height })
        verify(screen.primaryPanelItem !== null && screen.secondPanelItem !== null)
        return screen
    }

    function init() {
        setPins("1111", "2222", "3333")
        Presentation.auditLog.clearCalls()
        shellPresenter.loginScreenVisible = false
    }
    function cleanup() {
        var list = popups()
        for (var i = 0; i < list.length; ++i)
            list[i].destroy()
        wait(0)
        if (statusScreenShown) {
            statusScreenShown = false
            Presentation.oneLine.setSystemView(true)
            Presentation.statusScreen.setSupportedPanels([])
            Presentation.shell.setSupportedComponents([])
            Presentation.statusPanel.setParameterButton(0, firstButton)
            Settings.clearAll()
        }
    }
    function cleanupTestCase() {
        setPins("8072", "7081", "9071")
    }

    function test_login_panel() {
        var component = Qt.createComponent("qrc:/Pelmora/Panels/LoginPanel.qml")
        var panel = createTemporaryObject(component, testCase, { width: 500, height: 500 })
        compare(panel.title, "PIN REQUIRED")
        var accepted = createTemporaryObject(spyComponent, testCase, { target: panel, signalName: "pinAccepted" })
        var cancelled = createTemporaryObject(spyComponent, testCase, { target: panel, signalName: "cancelled" })
        var pad = panel.pad
        verify(pad.pinMode)
        // Cancel, then the active Enter where keyboards have their OK.
        compare(pad.leftButtonText, "Cancel")
        compare(pad.rightButtonText, "Enter")
        compare(findChild(pad, "rightButton").skin, Skin.body.activePanelButton)
        // A wrong PIN: the digits go, "INVALID" shows until the next digit.
        pad.value = "9999"
        mouseClick(findChild(pad, "rightButton"))
        compare(pad.value, "")
        verify(panel.invalidPin)
        compare(shellPresenter.userRole, IShellPresenter.ObserverRole)
        compare(accepted.count, 0)
        mouseClick(findChild(pad, "key_2"))
        verify(!panel.invalidPin)
        compare(pad.value, "2")
        pad.value = "2222"
        mouseClick(findChild(pad, "rightButton"))
        compare(accepted.count, 1)
        compare(shellPresenter.userRole, IShellPresenter.AdminRole)
        compare(Presentation.auditLog.calls(), ["login 2"])
        compare(pad.value, "")
        mouseClick(findChild(pad, "leftButton"))
        compare(cancelled.count, 1)
        // Each reset clears the digits.
        pad.value = "12"
        panel.resetPanel()
        compare(pad.value, "")
    }

    // The frame's screen area under the header, where the screen manager
    // lays out every screen.
    Component {
        id: areaComponent
        Item {
            x: Skin.body.panelPadding
            y: Skin.header.height
            width: testCase.width - 2 * Skin.body.panelPadding
            height: testCase.height - Skin.header.height
        }
    }
    function screenIn(area, file) {
        var component = Qt.createComponent("qrc:/Pelmora/Screens/" + file)
        compare(component.status, Component.Ready, component.errorString())
        var screen = component.createObject(area, { visible: false })
        screen.anchors.fill = area
        return screen
    }
    // The status screen of the stored layout's panels (content ids + 1:
    // 1 one-line, 2 status, 3 alarms) and column widths, the status panel
    // drawing parameter buttons above the health bar.
    function showStatusScreen(area, panels, wds) {
        Presentation.oneLine.setSystemView(false)
        Presentation.statusScreen.setSupportedPanels([IStatusScreenPresenter.OneLinePanel,
                                                      IStatusScreenPresenter.StatusPanel,
                                                      IStatusScreenPresenter.AlarmsPanel])
        Presentation.shell.setSupportedComponents([IShellPresenter.HealthBarComponent,
                                                   IShellPresenter.ParameterButtonsComponent])
        statusScreenShown = true
        firstButton = Presentation.statusPanel.parameterButtons[0]
        Presentation.statusPanel.setParameterButton(0, IStatusPanelPresenter.StatusControl)
        Presentation.statusPanel.setParameterButton(0, IStatusPanelPresenter.Load)
        Settings.presetSetting(ISettings.ContentConfigDefaultIndex, 0)
        Settings.setSettingValue(ISettings.ContentConfigData,
                                 JSON.stringify([{ name: "View", panels: panels, wds: wds, hgs: "1,1" }]))
        Presentation.translationTokenChanged()
        var screen = screenIn(area, "StatusScreen.qml")
        screen.visible = true
        tryVerify(function() { return screen.panelAtIndex(1) !== null })
        return screen
    }
    // The texts an item shows, in item order.
    function shownTexts(item) {
        var list = []
        if (!item.visible)
            return list
        if (typeof item.text === "string" && item.text !== "")
            list.push(item.text)
        for (var i = 0; i < item.children.length; ++i)
            list = list.concat(shownTexts(item.children[i]))
        return list
    }
    function sceneRect(item) {
        var corner = item.mapToItem(null, 0, 0)
        return Qt.rect(corner.x, corner.y, item.width, item.height)
    }

    // The pad beside the status screen's status panel, each where the
    // status screen has its panel, the status panel the same as there but
    // deaf to touches. Cancel hides the screen and leaves the role as it
    // was.
    function test_login_screen() {
        var area = createTemporaryObject(areaComponent, testCase)
        var statusScreen = showStatusScreen(area, "1,2", "0.5,0.5")
        var screen = screenIn(area, "LoginScreen.qml")
        compare(screen.homeParent, area)
        screen.show()
        compare(screen.parent, flyoutFog)
        verify(shellPresenter.loginScreenVisible)
        var destroyed = createTemporaryObject(spyComponent, testCase,
                                              { target: screen.Component, signalName: "destruction" })
        var panel = screen.panels.primaryPanelItem
        compare(panel.title, "PIN REQUIRED")
        var status = screen.panels.secondPanelItem
        var shown = statusScreen.panelAtIndex(1)
        verify(status !== null, "the status panel beside the pad")
        verify(status.configure !== undefined, "the shipped status panel")
        verify(status.viewOnly)
        var corner = sceneRect(panel)
        var first = sceneRect(statusScreen.panelAtIndex(0))
        compare(Qt.point(corner.x, corner.y), Qt.point(first.x, first.y))
        compare(corner.y, Skin.header.height + statusScreen.topPadding, "right under the header")
        compare(sceneRect(status), sceneRect(shown))
        compare(shownTexts(status), shownTexts(shown))
        verify(findChild(status, "healthBar").visible)

        // Touches on the status panel change nothing and open nothing, even
        // for a role that could edit it on the status screen.
        shellPresenter.setUserRole(IShellPresenter.AdminRole)
        var before = shellPresenter.currentScreen
        waitForRendering(screen) // the buttons laid out
        var toggle = findChild(status, "viewSwitch")
        mouseClick(toggle, toggle.width * 3 / 4, toggle.height / 2)
        verify(!status.textView, "the text view")
        var load = findChild(status, "buttonLoader0").item
        mouseClick(load, load.width / 2, load.skin.size / 2)
        compare(screen.panels.leftOverlayItem, null, "the parameter's information")
        var bar = findChild(status, "healthBar")
        bar.longPressTime = 50
        mousePress(bar)
        wait(bar.longPressTime + 100)
        mouseRelease(bar)
        verify(!status.editMode)
        compare(shellPresenter.currentScreen, before, "the gauge set-up")
        shellPresenter.setUserRole(IShellPresenter.ObserverRole)

        mouseClick(findChild(panel.pad, "leftButton"))
        verify(!shellPresenter.loginScreenVisible)
        compare(shellPresenter.userRole, IShellPresenter.ObserverRole)
        tryCompare(destroyed, "count", 1)
    }

    // A PIN typed on the pad and left goes with the pad, whichever way it
    // closes; the screen, kept for the next login, shows an empty pad.
    function test_left_pin_is_cleared_data() {
        return [
            { tag: "Cancel", idle: false },
            { tag: "the screen goes idle", idle: true }
        ]
    }
    function test_left_pin_is_cleared(data) {
        var area = createTemporaryObject(areaComponent, testCase)
        var screen = screenIn(area, "LoginScreen.qml")
        shellPresenter.setScreensToCache([IShellPresenter.Login])
        screen.show()
        var pad = screen.panels.primaryPanelItem.pad
        for (var digit of ["8", "0", "7"])
            mouseClick(findChild(pad, "key_" + digit))
        compare(pad.value, "807")
        if (data.idle) {
            shellPresenter.screenIsIdle = true
            shellPresenter.screenIsIdle = false
        } else {
            mouseClick(findChild(pad, "leftButton"))
        }
        verify(!shellPresenter.loginScreenVisible)
        screen.show()
        compare(screen.panels.primaryPanelItem.pad.value, "")
        screen.hide()
        shellPresenter.setScreensToCache([])
        screen.destroy()
    }

    // A status screen whose columns were resized: the login screen splits
    // its area the same way.
    function test_login_panels_follow_the_status_columns() {
        var area = createTemporaryObject(areaComponent, testCase)
        var statusScreen = showStatusScreen(area, "1,3", "0.6,0.4")
        var screen = screenIn(area, "LoginScreen.qml")
        screen.show()
        var panels = screen.panels
        verify(sceneRect(statusScreen.panelAtIndex(0)).width > sceneRect(statusScreen.panelAtIndex(1)).width)
        compare(sceneRect(panels.primaryPanelItem), sceneRect(statusScreen.panelAtIndex(0)))
        compare(sceneRect(panels.secondPanelItem), sceneRect(statusScreen.panelAtIndex(1)))
        screen.hide()
    }

    function test_role_list_data() {
        return [
            { tag: "admin", role: IShellPresenter.AdminRole, rows: ["Operator", "Admin"] },
            { tag: "service", role: IShellPresenter.ServiceRole, rows: ["Operator", "Admin", "Service"] }
        ]
    }
    function test_role_list(data) {
        shellPresenter.setUserRole(data.role)
        var screen = createPermissions()
        var list = screen.primaryPanelItem
        compare(list.title, "MANAGE PIN NUMBERS")
        compare(list.roles.count, data.rows.length)
        for (var i = 0; i < data.rows.length; ++i)
            compare(list.roles.get(i).c0, data.rows[i])
        compare(list.roleList.headerModel, ["Role"])
        compare(list.roleList.currentIndex, 0)
        var editor = screen.secondPanelItem
        list.roleList.currentIndex = 1
        compare(editor.selectedRole, 1)
        compare(editor.pinSetting, ISettings.PinAdmin)
        compare(editor.editor.text, "2222")
        // A reset of the screen goes back to the operator.
        screen.resetScreen()
        compare(list.roleList.currentIndex, 0)
        compare(editor.selectedRole, 0)
        compare(editor.editor.text, "1111")
        compare(editor.title, Settings.settingLabel(ISettings.PinOperator).toUpperCase())
    }

    function test_pin_rules_data() {
        return [
            { tag: "service PIN as operator PIN", pins: ["1111", "2222", "3333"], role: 0, text: "3333",
              warning: "Invalid Operator PIN. It is already in use by another role.  Please use a different value." },
            { tag: "operator PIN while the admin PIN is empty", pins: ["", "", "3333"], role: 0, text: "4444",
              warning: "Invalid Operator PIN. Admin is empty.  Please use a different value." },
            { tag: "admin PIN cleared while the operator PIN is set", pins: ["1111", "2222", "3333"], role: 1,
              text: "", warning: "Invalid Admin PIN. Operator is not empty.  Please use a different value." },
            { tag: "service PIN as admin PIN", pins: ["1111", "2222", "3333"], role: 1, text: "3333",
              warning: "Invalid Admin PIN. It is already in use by another role.  Please use a different value." },
            { tag: "empty service PIN", pins: ["1111", "2222", "3333"], role: 2, text: "",
              warning: "Empty Service PIN is not allowed" },
            { tag: "admin PIN as service PIN", pins: ["1111", "2222", "3333"], role: 2, text: "2222",
              warning: "Invalid Service PIN. It is already in use by another role.  Please use a different value." },
            { tag: "operator PIN cleared", pins: ["1111", "2222", "3333"], role: 0, text: "", warning: "",
              canSave: true },
            { tag: "new admin PIN", pins: ["1111", "2222", "3333"], role: 1, text: "5555", warning: "",
              canSave: true },
            // A PIN is four digits, or empty where the rules allow it.
            { tag: "twelve digits", pins: ["1111", "2222", "3333"], role: 0, text: "123456789012",
              warning: "Invalid Operator PIN. A PIN is four digits.  Please use a different value." },
            { tag: "the old PIN with new digits", pins: ["1111", "2222", "3333"], role: 1, text: "22221234",
              warning: "Invalid Admin PIN. A PIN is four digits.  Please use a different value." },
            { tag: "not digits", pins: ["1111", "2222", "3333"], role: 0, text: "12a4",
              warning: "Invalid Operator PIN. A PIN is four digits.  Please use a different value." },
            // A PIN shared with the administrator would log in as administrator.
            { tag: "admin PIN as operator PIN", pins: ["1111", "2222", "3333"], role: 0, text: "2222",
              warning: "Invalid Operator PIN. It is already in use by another role.  Please use a different value." },
            { tag: "operator PIN as admin PIN", pins: ["1111", "2222", "3333"], role: 1, text: "1111",
              warning: "Invalid Admin PIN. It is already in use by another role.  Please use a different value." },
            // Below the role that owns a PIN, nothing may change it.
            { tag: "operator changing the operator PIN", pins: ["1111", "2222", "3333"], role: 0, text: "4444",
              user: IShellPresenter.OperatorRole, warning: "Only an administrator may change this PIN." },
            { tag: "admin changing the service PIN", pins: ["1111", "2222", "3333"], role: 2, text: "4444",
              user: IShellPresenter.AdminRole, warning: "Only a service user may change this PIN." }
        ]
    }
    // A refused PIN restores the stored one and writes nothing; the warning
    // never names another role's PIN.
    function test_pin_rules(data) {
        setPins(data.pins[0], data.pins[1], data.pins[2])
        shellPresenter.setUserRole(data.user !== undefined ? data.user : IShellPresenter.ServiceRole)
        var screen = createPermissions()
        var panel = screen.secondPanelItem
        panel.selectedRole = data.role
        var stored = data.pins[data.role]
        compare(panel.editor.text, stored)
        Settings.clearWritten()
        panel.editor.text = data.text
        var save = findChild(panel, "saveButton")
        if (data.warning !== "") {
            compare(panel.editor.text, stored)
            verify(!panel.editing)
            verify(!save.enabled)
            var boxes = popups()
            compare(boxes.length, 1)
            compare(boxes[0].title, "WARNING")
            compare(boxes[0].text, data.warning)
            for (var i = 0; i < 3; ++i)
                if (data.pins[i] !== "")
                    verify(boxes[0].text.indexOf(data.pins[i]) < 0)
            // A reset of the panel closes the warning.
            panel.resetPanel()
            wait(0)
            compare(popups().length, 0)
        } else {
            compare(popups().length, 0)
            verify(panel.editing)
            compare(save.enabled, data.canSave)
            verify(findChild(panel, "cancelButton").enabled)
        }
        compare(Settings.writtenSettings(), [])
    }

    function test_save_and_cancel() {
        shellPresenter.setUserRole(IShellPresenter.AdminRole)
        var screen = createPermissions()
        var panel = screen.secondPanelItem
        panel.editor.text = "4444"
        mouseClick(findChild(panel, "cancelButton"))
        compare(panel.editor.text, "1111")
        verify(!panel.editing)
        panel.editor.text = "4444"
        mouseClick(findChild(panel, "saveButton"))
        compare(Settings.settingValue(ISettings.PinOperator), "4444")
        verify(!panel.editing)
        compare(panel.editor.text, "4444")
        verify(!findChild(panel, "saveButton").enabled)
        // No login was ended: nothing for the audit log.
        compare(Presentation.auditLog.calls(), [])
    }

    // The keyboard opens empty: the digits typed are the new PIN, not added
    // to the hidden old one.
    function test_typed_pin_replaces_the_old_one() {
        shellPresenter.setUserRole(IShellPresenter.AdminRole)
        var screen = createPermissions()
        var panel = screen.secondPanelItem
        panel.selectedRole = 1
        compare(panel.editor.text, "2222")
        mouseClick(panel.editor)
        var keyboard = panel.editor.keyboard
        verify(keyboard !== null)
        compare(keyboard.text, "")
        var keys = findChild(keyboard, "keyboard")
        var digits = ["5", "6", "7", "8"]
        for (var i = 0; i < digits.length; ++i) {
            var key = keys.getKeyItem(digits[i], "")
            verify(key !== null, digits[i])
            mouseClick(key)
        }
        compare(keyboard.text, "5678")
        mouseClick(findChild(keyboard, "okButton"))
        compare(panel.editor.text, "5678")
        tryVerify(function() { return popups().length === 0 }, 2000, "no warning, the keyboard gone")
        mouseClick(findChild(panel, "saveButton"))
        compare(Settings.settingValue(ISettings.PinAdmin), "5678")
    }

    // An administrator logged in without PIN who gives the role a PIN is
    // recorded as logged in.
    function test_admin_sets_first_pin() {
        setPins("", "", "3333")
        compare(shellPresenter.userRole, IShellPresenter.AdminRole)
        verify(shellPresenter.defaultRole)
        var screen = createPermissions()
        var panel = screen.secondPanelItem
        panel.selectedRole = 1
        panel.editor.text = "5555"
        panel.save()
        compare(Settings.settingValue(ISettings.PinAdmin), "5555")
        compare(Presentation.auditLog.calls(), ["login 2"])
        // The editor stays on the role it saved.
        compare(panel.selectedRole, 1)
        compare(panel.editor.text, "5555")
    }

    function test_custom_label_reloads() {
        var screen = createPermissions()
        var panel = screen.secondPanelItem
        panel.selectedRole = 1
        var changes = createTemporaryObject(spyComponent, testCase, { target: panel, signalName: "selectedRoleChanged" })
        Settings.customLabelChanged("Other")
        compare(changes.count, 0)
        Settings.customLabelChanged("Settings")
        compare(changes.count, 2)
        compare(panel.selectedRole, 0)
    }
}
