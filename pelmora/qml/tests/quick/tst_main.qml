import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The entry file: scaling to the window, the skin, and the layers and
// dialogs it drives from the shell and getting-started presenters.
TestCase {
    id: testCase
    name: "Main"
    when: windowShown
    visible: true
    width: 400
    height: 300

    property var mainComponent: Qt.createComponent("qrc:/Pelmora/main.qml")

    function createMain(properties) {
        compare(mainComponent.status, Component.Ready, mainComponent.errorString())
        var main = createTemporaryObject(mainComponent, testCase, properties || {})
        verify(main !== null)
        return main
    }
    function child(main, name) {
        var found = findChild(main, name)
        verify(found !== null, name)
        return found
    }

    function init() {
        Presentation.gettingStartedWizard.visible = false
        Presentation.shell.backlightOff = false
        Presentation.shell.setDisplayIsShuttingDown(false)
        Presentation.shell.setCommunicationsUnavailable(false)
        Skin.setSkin("default")
    }

    function test_loads() {
        var main = createMain()
        compare(main.width, Skin.body.width)
        compare(main.height, Skin.body.height)
        compare(main.mainWindow, child(main, "content"))
        // The content manager singleton of the library is reachable from QML.
        verify(ContentManager.contentModel !== undefined)
        verify(child(main, "flyoutFog").z === 99)
    }

    function test_scale_data() {
        var w = Skin.body.width
        var h = Skin.body.height
        return [
            { tag: "same size", width: w, height: h, scale: 1, left: 0, top: 0 },
            { tag: "twice the body", width: 2 * w, height: 2 * h, scale: 2, left: 0, top: 0 },
            { tag: "wider", width: 3 * w, height: 2 * h, scale: 2, left: w / 2, top: 0 },
            { tag: "taller", width: w, height: 2 * h, scale: 1, left: 0, top: h / 2 },
            { tag: "half", width: w / 2, height: h, scale: 0.5, left: 0, top: h / 4 }
        ]
    }
    // The content keeps the body's size, scaled by the smaller ratio, centred.
    function test_scale(data) {
        var main = createMain({ width: data.width, height: data.height })
        var content = main.mainWindow
        compare(content.width, Skin.body.width)
        compare(content.scale, data.scale)
        var topLeft = content.mapToItem(main, 0, 0)
        fuzzyCompare(topLeft.x, data.left, 0.001)
        fuzzyCompare(topLeft.y, data.top, 0.001)
        var bottomRight = content.mapToItem(main, content.width, content.height)
        fuzzyCompare(bottomRight.x, data.width - data.left, 0.001)
        fuzzyCompare(bottomRight.y, data.height - data.top, 0.001)
    }

    // A skin chosen through SkinName reaches the skin library only when it loads.
    function test_skin_loaded() {
        var main = createMain()
        compare(Skin.name, "default")
        Settings.setSettingValue(ISettings.SkinName, "Night")
        compare(Skin.name, "Night")
        Settings.setSettingValue(ISettings.SkinName, "NoSuchSkin")
        compare(Skin.name, "Night")
        Settings.setSettingValue(ISettings.SkinName, "Broken")
        compare(Skin.name, "Night")
    }

    // A skin switched elsewhere is put back to skinToUse on creation.
    function test_skin_at_creation() {
        Skin.setSkin("Night")
        createMain()
        compare(Skin.name, skinToUse)
    }

    function test_activity_monitor() {
        var main = createMain()
        var monitor = child(main, "activityMonitor")
        compare(monitor.z, 100)
        Presentation.shell.backlightOff = true
        compare(monitor.z, 1000)
        // A touch lands on the monitor, above the fog and the shell, and
        // turns the backlight on.
        mouseClick(main, main.width / 2, main.height / 2)
        verify(!Presentation.shell.backlightOff)
        compare(monitor.z, 100)
    }

    function test_getting_started_visibility() {
        var main = createMain()
        var loader = child(main, "gswLoader")
        var shell = child(main, "shell")
        verify(!loader.visible)
        verify(shell.visible)

        Presentation.gettingStartedWizard.visible = true
        var shown = createMain()
        verify(child(shown, "gswLoader").visible)
        verify(child(shown, "gswLoader").item !== null)
        verify(!child(shown, "shell").visible)
    }

    function test_getting_started_signals_data() {
        return [{ tag: "skipped", signal: "skipped" }, { tag: "done", signal: "done" }]
    }
    function test_getting_started_signals(data) {
        Presentation.gettingStartedWizard.visible = true
        var main = createMain()
        var loader = child(main, "gswLoader")
        var screen = Presentation.shell.currentScreen
        loader.item[data.signal]()
        verify(!loader.visible)
        compare(loader.item, null)
        verify(child(main, "shell").visible)
        compare(Presentation.shell.currentScreen, screen)
        // Every change of the locked state, a service user's, shows it again.
        var role = Presentation.shell.userRole
        Presentation.shell.setUserRole(IShellPresenter.ServiceRole)
        Presentation.gettingStartedWizard.locked = !Presentation.gettingStartedWizard.locked
        verify(loader.visible)
        verify(loader.item !== null)
        verify(!child(main, "shell").visible)
        Presentation.shell.setUserRole(role)
    }

    function test_import_config() {
        Presentation.gettingStartedWizard.visible = true
        var main = createMain()
        var loader = child(main, "gswLoader")
        loader.item.importConfig()
        verify(!loader.visible)
        compare(loader.item, null)
        compare(Presentation.shell.currentScreen, IShellPresenter.Import)
        compare(IShellPresenter.Import, 49)
    }

    function test_dialogs() {
        var main = createMain()
        var shutdown = child(main, "displayShutdownDialog")
        var comms = child(main, "communicationsErrorDialog")
        verify(!shutdown.visible)
        verify(!comms.visible)
        Presentation.shell.setDisplayIsShuttingDown(true)
        verify(shutdown.visible)
        Presentation.shell.setDisplayIsShuttingDown(false)
        verify(!shutdown.visible)
        Presentation.shell.setCommunicationsUnavailable(true)
        verify(comms.visible)
        Presentation.shell.setCommunicationsUnavailable(false)
        verify(!comms.visible)
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }
}
