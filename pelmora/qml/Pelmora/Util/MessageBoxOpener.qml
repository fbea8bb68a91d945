import QtQuick 2.4
import QelComponents 1.0

// Opens message boxes on the shell's pop-up layer, or over its own parent
// where there is none; one box at a time, which close() takes away.
Item {
    id: opener

    readonly property Item box: _box
    property Item _box: null

    function open(properties) {
        close()
        var host = typeof flyoutFog !== "undefined" && flyoutFog ? flyoutFog : parent
        _box = boxComponent.createObject(host, properties)
        return _box
    }
    function close() {
        if (_box)
            _box.hide()
        _box = null
    }

    visible: false

    Component {
        id: boxComponent
        MessageBox {}
    }
}
