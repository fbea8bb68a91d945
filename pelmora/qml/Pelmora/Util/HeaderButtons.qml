import QtQuick 2.4
import QelSkin 1.0

// The buttons of a panel's sub-header, at the right end of the room the
// header leaves it, clear of the header's own buttons (the grabber among
// them). Where that room is short of their usual width, the buttons take
// the width of their labels; shorter still, they narrow alike and elide
// their labels, so that none lies under the header's buttons or past the
// panel's edge.
Item {
    id: holder

    // The panel whose header shows the buttons.
    property Item host
    default property alias buttons: row.data
    readonly property real spacing: Skin.body.panel.header.spacing
    // What the shown buttons take side by side: at their usual widths, at
    // the widths of their labels, and the gaps between them.
    readonly property var _need: {
        var usual = 0
        var labels = 0
        var shown = 0
        for (var i = 0; i < row.children.length; ++i) {
            var button = row.children[i]
            if (!button.visible || button.contentWidth === undefined)
                continue
            usual += button.implicitWidth
            labels += button.contentWidth + 2 * button.skin.padding
            ++shown
        }
        return { usual: usual, labels: labels, gaps: Math.max(0, shown - 1) * spacing }
    }

    function widthOf(button) {
        var room = Math.max(0, width - _need.gaps)
        if (_need.usual <= room)
            return button.implicitWidth
        var labelled = button.contentWidth + 2 * button.skin.padding
        return _need.labels <= room ? labelled : labelled * room / _need.labels
    }

    width: host ? host.subHeaderRoom : 0
    height: row.height

    function _follow(button) {
        button.width = Qt.binding(function() { return holder.widthOf(button) })
    }
    Component.onCompleted: {
        for (var i = 0; i < row.children.length; ++i)
            if (row.children[i].contentWidth !== undefined)
                _follow(row.children[i])
    }

    Row {
        id: row
        anchors.right: parent.right
        spacing: holder.spacing
    }
}
