import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0

// The audit log screen over the program's audit log presenter.
TestCase {
    id: testCase
    name: "AuditLog"
    when: windowShown
    visible: true
    width: 1000
    height: 700

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
    }
    Component {
        id: screenComponent
        AuditLogScreen {
            width: 1000
            height: 700
        }
    }

    function cleanup() {
        var list = flyoutFog.popups()
        for (var i = 0; i < list.length; ++i)
            list[i].destroy()
        tryCompare(flyoutFog, "popupCount", 0)
        Presentation.shell.setUserRole(0)
    }
    function clearThroughTheScreen(panel) {
        mouseClick(panel.clearButton)
        tryCompare(flyoutFog, "popupCount", 1)
        var box = flyoutFog.popups()[0]
        box.activate(box.buttonModel[1])
    }

    function test_only_a_service_user_clears() {
        var log = Presentation.auditLog.log
        Presentation.auditLog.login(2)
        Presentation.auditLog.logout()
        verify(log.rowCount() >= 2)

        Presentation.shell.setUserRole(IShellPresenter.AdminRole)
        var screen = createTemporaryObject(screenComponent, testCase)
        tryVerify(function() { return screen.primaryPanelItem !== null })
        var panel = screen.primaryPanelItem
        compare(Presentation.auditLog.sectionSizes, [50, 200, 100, -1])
        verify(panel.buttonRow.visible)
        verify(!panel.clearButton.visible)
        // Even when asked, the presenter keeps an administrator's log.
        Presentation.auditLog.clear()
        verify(log.rowCount() >= 2)

        Presentation.shell.setUserRole(IShellPresenter.ServiceRole)
        verify(panel.clearButton.visible)
        clearThroughTheScreen(panel)
        compare(log.rowCount(), 0)
    }

    function test_buttons_hide_under_the_export() {
        Presentation.shell.setUserRole(IShellPresenter.ServiceRole)
        var screen = createTemporaryObject(screenComponent, testCase)
        tryVerify(function() { return screen.primaryPanelItem !== null })
        var panel = screen.primaryPanelItem
        verify(panel.buttonRow.visible)
        panel.exportClicked()
        tryVerify(function() { return screen.exportShown })
        verify(!panel.buttonRow.visible)
        screen.resetScreen()
        verify(panel.buttonRow.visible)
    }
}
