import QtQuick 2.4

// A message without a button ("Please Wait") on the shell's message panel
// while its owner works. The owner closes it when the work is done; when
// the owner goes first (a screen left before its timer fired) the message
// goes with it, so that nothing is left on the screen without a way out.
// It closes only the message it showed itself, never one that replaced it.
QtObject {
    id: message

    // The shell presenter that shows it; a stand-in in tests.
    property var shellPresenter: Presentation.shell
    // True while the shell shows this message.
    readonly property bool shown: _shown
    property bool _shown: false

    function open(title, text) {
        if (!shellPresenter)
            return
        shellPresenter.showMessagePanel(title, text, [], true)
        // After the emit: the watch below clears the flag on every message.
        _shown = true
    }
    function close() {
        if (!_shown)
            return
        _shown = false
        if (shellPresenter)
            shellPresenter.hideMessagePanel()
    }

    Component.onDestruction: close()

    property Connections _watch: Connections {
        target: message.shellPresenter ? message.shellPresenter : null
        ignoreUnknownSignals: true
        function onShowMessagePanel() { message._shown = false }
        function onHideMessagePanel() { message._shown = false }
    }
}
