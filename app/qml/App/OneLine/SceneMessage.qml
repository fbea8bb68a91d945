import QtQuick 2.4
import Pelmora 1.0

// The shell's message panel as a scene uses it while it builds: the scene
// hides only a message it showed itself and that nothing has replaced or
// closed since, and it does not cover a box that waits for the user's
// answer. A result shown by another part of the program (the default
// configuration's) stays until its own button closes it.
WaitMessage {
    id: message

    // The shell's box (main.qml's "shell") has buttons to answer.
    function answerAwaited() {
        var box = typeof shell !== "undefined" && shell ? shell.messageBox : null
        return !!box && !!box.buttonModel && box.buttonModel.length > 0
    }
    function show(title, text) {
        if (!answerAwaited())
            open(title, text)
    }
    function hide() {
        close()
    }
}
