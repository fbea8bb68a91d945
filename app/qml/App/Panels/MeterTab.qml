import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import App 1.0
import "MeterResets.js" as Resets

// The meter table of the selected board or breaker, with the reset buttons
// for administrators (never on an input board). Each reset asks first.
Rectangle {
    id: tab

    property var presenter: Presentation.statusPresenter
    property var confirmation: null
    readonly property int board: presenter ? presenter.selectedBoard : 0
    readonly property bool resetsShown: board !== ConfigureUnitPresenter.INPUT_1 && board !== ConfigureUnitPresenter.INPUT_2
                                        && Presentation.shell.userRole
                                           >= Presentation.shell.roleFor(IShellPresenter.ResetMeters)

    // Opens the confirmation of a reset kind (Resets.Energy ...) for the
    // selection, or its global one. The question names the board or breaker
    // shown when it is asked, and its answer resets that one: the presenter
    // refuses it once the selection has moved on.
    function confirm(kind, which, target) {
        if (target === undefined)
            target = { board: board, item: Number(presenter.selectedItem),
                       name: presenter.statusDetailsPanelTitle || "" }
        if (which === undefined)
            which = Resets.scope(target.board, target.item, ConfigureUnitPresenter.START_XFM,
                                 ConfigureUnitPresenter.XFMLAST)
        var c = Resets.confirmation(kind, which)
        var buttons = []
        for (var i = 0; i < c.buttons.length; ++i)
            buttons.push(buttonEntry(kind, c.buttons[i], target))
        var text = qsTranslate("MeterResets", c.text) + Presentation.translationToken
        if (which !== Resets.Global && target.name !== "")
            text = qsTr("Meters of %1").arg(target.name) + Presentation.translationToken + "\n\n" + text
        var layer = typeof flyoutFog !== "undefined" ? flyoutFog : tab
        confirmation = boxComponent.createObject(layer, {
            title: qsTranslate("MeterResets", c.title) + Presentation.translationToken,
            text: text, buttonModel: buttons })
        return confirmation
    }
    function buttonEntry(kind, b, target) {
        var entry = { name: qsTranslate("MeterResets", b.name) + Presentation.translationToken,
                      ActivePath: b.active }
        if (b.reset)
            entry.callback = function() {
                tab.presenter[b.reset.method](target.board, target.item, b.reset.isGlobal, b.reset.fullPanel)
            }
        else if (b.openGlobal)
            entry.callback = function() { tab.confirm(kind, Resets.Global, target) }
        else
            entry.callback = function() {}
        return entry
    }
    // The table's column widths: the name column as wide as its longest
    // label, the reading columns grown into the room a wide tab leaves.
    function fittedSizes(sizes, model, available) {
        if (!sizes || sizes.length === 0)
            return []
        var longest = 0
        var rows = model ? model.rowCount() : 0
        for (var r = 0; r < rows; ++r) {
            var label = model.data(model.index(r, 0))
            if (label !== undefined && label !== null)
                longest = Math.max(longest, labelMetrics.advanceWidth(String(label)))
        }
        var result = sizes.slice()
        result[0] = Math.max(sizes[0], Math.ceil(longest) + labelPadding)
        var readings = 0
        for (var i = 1; i < sizes.length; ++i)
            readings += sizes[i]
        var spare = available - labelPadding - result[0] - readings
        if (spare > 0 && readings > 0) {
            var grow = Math.min(maxReadingGrowth, spare / readings)
            for (var j = 1; j < sizes.length; ++j)
                result[j] = Math.floor(sizes[j] * (1 + grow))
        }
        return result
    }
    function refresh() {
        if (enabled && visible && presenter) {
            grid.model = presenter.meterModel
            grid.currentIndex = -1
        }
    }

    readonly property real labelPadding: 10
    readonly property real maxReadingGrowth: 1.5
    // Bumped when the labels may have changed: another table, rows, language.
    property int labelsRevision: 0
    readonly property var sectionSizes: {
        labelsRevision
        return fittedSizes(presenter ? presenter.meterSectionsSizes : [], grid.model, width)
    }

    color: Skin.body.panel.body.bgColorTop
    onEnabledChanged: refreshTimer.restart()
    onVisibleChanged: {
        grid.model = null
        refreshTimer.restart()
    }
    Component.onCompleted: grid.model = presenter ? presenter.meterModel : null

    Connections {
        target: tab.presenter
        function onMeterModelChanged() { refreshTimer.restart() }
    }
    Connections {
        target: grid.model
        ignoreUnknownSignals: true
        function onModelReset() { ++tab.labelsRevision }
        function onRowsInserted() { ++tab.labelsRevision }
        function onRowsRemoved() { ++tab.labelsRevision }
        // Readings change every second; only a change reaching the labels counts.
        function onDataChanged(topLeft) {
            if (topLeft.column === 0)
                ++tab.labelsRevision
        }
    }
    FontMetrics {
        id: labelMetrics
        font.pixelSize: 14
        font.weight: grid.skin.delegate.fontWeight
        font.family: grid.skin.delegate.fontName
    }
    Timer {
        id: refreshTimer
        objectName: "refreshTimer"
        interval: 300
        onTriggered: tab.refresh()
    }
    Component {
        id: boxComponent
        MessageBox {}
    }

    Flickable {
        id: flick
        anchors.fill: parent
        anchors.bottomMargin: buttons.visible ? buttons.height + 20 : 0
        contentWidth: grid.width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        TableGrid {
            id: grid
            objectName: "meterGrid"
            readonly property real columnsWidth: {
                var sizes = tab.sectionSizes
                var sum = 0
                for (var i = 0; i < sizes.length; ++i)
                    sum += sizes[i]
                return sum + tab.labelPadding
            }
            width: Math.max(columnsWidth, tab.width)
            height: flick.height
            sortingEnabled: false
            currentIndex: -1
            cacheBuffer: 1100
            headerHeight: tab.presenter ? tab.presenter.meterHeaderHeight : 40
            headerPadding: tab.labelPadding
            sectionSizes: tab.sectionSizes
            delegate: TableDelegate {
                height: 50
                readonly: true
                fontPixelSize: labelMetrics.font.pixelSize
                // The header's padding shifts every title; the cells follow it.
                firstColumnPadding: tab.labelPadding
                sectionSizeFunction: function(column) {
                    return grid.sectionSize(column) + (column === 0 ? tab.labelPadding : 0)
                }
            }
        }
    }
    ScrollBar {
        flickable: flick
        orientation: Qt.Horizontal
    }
    // From the right edge, on a second line where the tab is too narrow.
    Flow {
        id: buttons
        objectName: "resetButtons"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        spacing: 10
        layoutDirection: Qt.RightToLeft
        visible: tab.resetsShown
        PanelButton {
            objectName: "resetEnergy"
            text: qsTr("Reset Energy") + Presentation.translationToken
            onClicked: tab.confirm(Resets.Energy)
        }
        PanelButton {
            objectName: "resetPeakDemand"
            text: qsTr("Reset Peak Demand") + Presentation.translationToken
            onClicked: tab.confirm(Resets.PeakDemand)
        }
        PanelButton {
            objectName: "resetPeakCurrent"
            text: qsTr("Reset Peak Current") + Presentation.translationToken
            onClicked: tab.confirm(Resets.PeakCurrent)
        }
    }
}
