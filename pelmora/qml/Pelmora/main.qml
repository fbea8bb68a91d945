import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import "Shell"
import "Screens"
import "GettingStartedWizard"

// The entry of the user interface, loaded into the program's view. The
// content keeps the skin's body size and is scaled, centred, to the window.
Item {
    id: root

    // The content rectangle, which flyouts map their positions into.
    property alias mainWindow: content
    // The header's search text.
    property alias searchText: shell.searchText

    width: Skin.body.width
    height: Skin.body.height

    Timer {
        interval: 300000
        repeat: true
        running: true
        onTriggered: gc()
    }

    Rectangle {
        id: content
        objectName: "content"
        width: Skin.body.width
        height: Skin.body.height
        anchors.centerIn: parent
        scale: Math.min(parent.width / width, parent.height / height)
        gradient: Skin.drawer.gettingStarted.gradient

        Component.onCompleted: Skin.setSkin(skinToUse)

        Connections {
            target: Presentation
            function onSkinLoaded(skinName) { Skin.setSkin(skinName) }
        }

        FlyoutFog {
            id: flyoutFog
            objectName: "flyoutFog"
            anchors.fill: parent
            z: 99
        }

        ActivityMonitor {
            id: activityMonitor
            objectName: "activityMonitor"
            anchors.fill: parent
            z: Presentation.shell.backlightOff ? 1000 : 100
        }

        Shell {
            id: shell
            objectName: "shell"
            anchors.fill: parent
            visible: !gswLoader.visible
            onShowGettingStarted: gswLoader.show()
        }

        Component {
            id: gettingStartedComponent
            GettingStarted {
                onSkipped: gswLoader.hide()
                onDone: gswLoader.hide()
                onImportConfig: {
                    gswLoader.hide()
                    Presentation.shell.currentScreen = IShellPresenter.Import
                }
            }
        }

        Loader {
            id: gswLoader
            objectName: "gswLoader"
            anchors.fill: parent
            sourceComponent: gettingStartedComponent

            // The user role that showed the wizard; -1 while it is hidden.
            property int openedRole: -1

            function show() {
                openedRole = Presentation.shell.userRole
                visible = true
                sourceComponent = gettingStartedComponent
            }
            function hide() {
                visible = false
                sourceComponent = undefined
                openedRole = -1
            }
            // Leaves the wizard as Cancel does: whatever no page saved is
            // dropped.
            function close() {
                if (item && item.wizard)
                    item.finish()
                else
                    hide()
            }

            Component.onCompleted: {
                visible = Presentation.gettingStartedWizard.visible
                if (visible)
                    openedRole = Presentation.shell.userRole
            }

            Connections {
                target: Presentation.gettingStartedWizard
                function onLockedChanged() { gswLoader.show() }
                // A unit set up meanwhile (the build of the wizard's model
                // number) leaves its welcome page.
                function onVisibleChanged(due) {
                    if (!due && gswLoader.visible && !(gswLoader.item && gswLoader.item.wizard))
                        gswLoader.hide()
                }
            }
            // A role below the one that showed the wizard (the auto-logout
            // timer's drop while nobody watches) closes it, with its import
            // and its saves.
            Connections {
                target: Presentation.shell
                function onUserRoleChanged() {
                    if (gswLoader.visible && !Presentation.shell.allows(gswLoader.openedRole))
                        gswLoader.close()
                }
            }
        }

        DisplayShutdownDialog {
            id: displayShutdownDialog
            objectName: "displayShutdownDialog"
            anchors.fill: parent
            visible: false

            Connections {
                target: Presentation.shell
                function onDisplayIsShuttingDownChanged() {
                    displayShutdownDialog.visible = Presentation.shell.displayIsShuttingDown
                }
            }
        }

        CommunicationsErrorDialog {
            objectName: "communicationsErrorDialog"
            anchors.fill: parent
            visible: Presentation.shell.communicationsUnavailable
            // Applies the skin once more as it is created.
            Component.onCompleted: Skin.setSkin(skinToUse)
        }
    }
}
