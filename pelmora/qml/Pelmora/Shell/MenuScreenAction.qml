import QtQuick 2.4
import QelComponents 1.0
import Pelmora 1.0

// A main-menu entry that opens a screen; listed while the screen is
// supported and the role condition holds. Names are marked in the
// context "Shell".
MenuAction {
    id: action

    property int screen: -1
    property bool roleAllows: true
    // False for entries that run a frame action instead.
    property bool opensScreen: true

    function supported(screenEnum) {
        Presentation.shell.supportedScreens // a dependency of the binding
        return Presentation.shell.isSupportedScreen(screenEnum)
    }

    title: qsTranslate("Shell", name) + Presentation.translationToken
    visible: roleAllows && screen >= 0 && supported(screen)
    onTriggered: if (opensScreen) Presentation.shell.currentScreen = screen
}
