import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import "../Panels"
import "../Util"
import "../Util/StatusScreenLayout.js" as Layout

// The home screen: one to four panels of the default layout, which users
// (operators and above) resize, swap, replace and remove in place. Panels
// are found by file name; a panel whose file is not shipped shows a
// placeholder.
PanelScreen {
    id: screen

    readonly property var presenter: Presentation.statusScreen
    readonly property var oneLine: Presentation.oneLine
    readonly property bool operator: Presentation.shell.userRole
                                     >= Presentation.shell.roleFor(IShellPresenter.ChangeLayout)
    readonly property var layoutPanels: ContentManager.panelEnums
    // The panel in edit mode and its overlay.
    property Item editPanel: null
    property Item editOverlay: null
    property Item contentFlyout: null
    // Per position, the content ids shown before each change.
    property var undoMap: ({})
    property var _components: ({})
    // The file each side overlay was opened from.
    property var overlayFiles: ({ left: "", right: "" })

    // Panel value -> the file of its panel.
    function panelFile(panel) {
        var P = IStatusScreenPresenter
        switch (Number(panel)) {
        case P.OneLinePanel: return "OneLinePanel.qml"
        case P.StatusPanel: return "StatusPanel.qml"
        case P.AlarmsPanel: return "AlarmsPanel.qml"
        case P.RunHoursPanel: return "TotalRunHoursPanel.qml"
        case P.ServiceHistoryPanel: return "ServiceHistoryPanel.qml"
        case P.EventLogPanel: return "EventLogPanel.qml"
        case P.BatteryCycleMonitorSummaryPanel: return "BatteryCycleMonitorPanel.qml"
        case P.EnergyLogPanel: return "EnergyLogPanel.qml"
        case P.BatteryLogPanel: return "BatteryLogPanel.qml"
        case P.BatteryTimeRemainingPanel: return "BatteryTimeRemainingPanel.qml"
        default: return ""
        }
    }
    // The component of a panel file of the module, or a placeholder naming
    // it when the module does not ship the file.
    function componentOfFile(file) {
        if (file === "")
            return undefined
        if (_components[file] !== undefined)
            return _components[file]
        var component = Qt.createComponent(Qt.resolvedUrl("../Panels/" + file))
        if (component.status !== Component.Ready) {
            if (component.errorString().indexOf("No such file or directory") < 0)
                console.warn(component.errorString())
            component = placeholderPanel
        }
        // Filled in place: a cache, not a notifying property.
        _components[file] = component
        return component
    }
    function panelComponent(position) {
        var list = layoutPanels
        if (position >= panelCount || !list || position >= list.length || list[position] === "")
            return undefined
        return componentOfFile(panelFile(list[position]))
    }
    function layoutCount() {
        return layoutPanels ? layoutPanels.length : 0
    }
    // Per place, whether it shows a panel of the layout.
    readonly property var shownPlaces: {
        var list = layoutPanels
        var shown = []
        for (var i = 0; i < 4; ++i)
            shown.push(i < panelCount && !!list && i < list.length && list[i] !== "")
        return shown
    }

    // Sizes -----------------------------------------------------------------
    function resizePanel(panel, w, h) {
        var p = indexOfPanel(panel)
        if (p < 0 || !(contentWd > 0) || !(contentHg > 0))
            return
        var wds = Layout.resizedWidths(ContentManager.defaultConfigurationWds, p, w, panel.width, contentWd)
        // A panel alone in its column fills it: its height moves no split.
        var hgs = shownPlaces[p ^ 2] ? Layout.resizedHeights(ContentManager.defaultConfigurationHgs, layoutCount(),
                                                             p, h, panel.height, contentHg)
                                     : null
        if (wds)
            ContentManager.defaultConfigurationWds = wds
        if (hgs)
            ContentManager.defaultConfigurationHgs = hgs
        ContentManager.saveDefault()
        if (editPanel === panel)
            startEditMode(panel)
    }
    // A dragged panel dropped with its rectangle at (x, y, w, h) of its own
    // position: the contents under the drop's centre trade places.
    function swapPanel(panel, x, y, w, h) {
        leftOverlayPanel = undefined
        rightOverlayPanel = undefined
        var from = indexOfPanel(panel)
        var loader = panel.parent
        var centre = loader ? loader.mapToItem(screen, x + w / 2, y + h / 2) : Qt.point(-1, -1)
        var to = indexOfPanelAt(centre)
        var panels = Layout.swapped(ContentManager.defaultConfigurationPanels, from, to)
        if (panels)
            ContentManager.defaultConfigurationPanels = panels
        ContentManager.saveDefault()
        endEditMode()
        if (panels) {
            var target = panelAtIndex(to)
            if (target)
                startEditMode(target)
        }
    }
    function closePanel(panel) {
        var p = indexOfPanel(panel)
        setOverlayOpposite(panel, undefined)
        endEditMode()
        if (p >= 0)
            ContentManager.removePanel(p)
    }
    // A panel's X: the panel goes once the user agrees. Edit mode ends
    // first, as its overlay would lie above the question.
    function askClosePanel(panel) {
        var p = indexOfPanel(panel)
        if (p < 0)
            return
        endEditMode()
        if (layoutCount() < 2) {
            boxes.open({ title: qsTr("Remove Panel") + Presentation.translationToken,
                         text: qsTr("A view shows at least one panel.") + Presentation.translationToken,
                         buttonModel: [{ name: qsTr("OK") + Presentation.translationToken, ActivePath: true }] })
            return
        }
        var entry = ContentManager.getContentItemById(ContentManager.getPanelId(layoutPanels[p]))
        boxes.open({
            title: qsTr("Remove Panel") + Presentation.translationToken,
            text: qsTr("Remove the %1 panel from this view?").arg(entry ? entry.name : "")
                  + Presentation.translationToken,
            buttonModel: [{ name: qsTr("Cancel") + Presentation.translationToken },
                          { name: qsTr("Remove") + Presentation.translationToken, ActivePath: true,
                            callback: function() { screen.closePanel(panel) } }]
        })
    }

    // Contents --------------------------------------------------------------
    function contentIdAt(position) {
        var value = parseInt(ContentManager.defaultConfigurationPanels[position])
        return isNaN(value) ? -1 : value - 1
    }
    function openChangeContent(panel) {
        var p = indexOfPanel(panel)
        if (p < 0)
            return
        leftOverlayPanel = undefined
        rightOverlayPanel = undefined
        if (contentFlyout)
            contentFlyout.destroy()
        var host = typeof flyoutFog !== "undefined" && flyoutFog ? flyoutFog : screen
        contentFlyout = changeContentComponent.createObject(host, { model: ContentManager.invisiblePanels,
                                                                   undoMap: undoMap })
        contentFlyout.changeContent(panel, p, panel.width / 2, panel.headerHeight / 2)
    }
    function changeContent(position, source) {
        var id = ContentManager.getPanelId(source)
        if (id < 0 || position < 0)
            return
        var panel = panelAtIndex(position)
        if (panel)
            setOverlayOpposite(panel, undefined)
        var map = undoMap
        var stack = map[position] ? map[position].slice() : []
        stack.push(contentIdAt(position))
        map[position] = stack
        undoMap = map
        ContentManager.changePanel(position, id)
        var shown = panelAtIndex(position)
        if (shown)
            startEditMode(shown)
    }
    function undoContent(position) {
        var map = undoMap
        var stack = map[position] ? map[position].slice() : []
        if (stack.length === 0)
            return
        var id = stack.pop()
        map[position] = stack
        undoMap = map
        ContentManager.changePanel(position, id)
    }

    // Overlays --------------------------------------------------------------
    // Shows source on the side opposite to the panel; returns the overlay.
    function setOverlayOpposite(panel, source) {
        var left = isLeftPanel(panel)
        if (left)
            rightOverlayPanel = source
        else
            leftOverlayPanel = source
        return left ? rightOverlayItem : leftOverlayItem
    }
    // Opens a panel file as overlay opposite to panel, with properties set.
    function openOverlay(panel, file, properties) {
        endEditMode()
        var item = setOverlayOpposite(panel, componentOfFile(file))
        overlayFiles[item === leftOverlayItem ? "left" : "right"] = file
        for (var key in properties)
            if (item && item[key] !== undefined)
                item[key] = properties[key]
        if (item && typeof item.closeButtonClicked === "function")
            item.closeButtonClicked.connect(function() { screen.closeOverlayItem(item) })
        return item
    }
    function closeOverlayItem(item) {
        var side = item && item === leftOverlayItem ? "left" : item && item === rightOverlayItem ? "right" : ""
        if (side === "")
            return
        var file = overlayFiles[side]
        overlayFiles[side] = ""
        if (side === "left")
            leftOverlayPanel = undefined
        else
            rightOverlayPanel = undefined
        if (file === "AlarmDetailsPanel.qml" && Presentation.alarmListPanel
                && typeof Presentation.alarmListPanel.clearSelection === "function")
            Presentation.alarmListPanel.clearSelection()
        if (file === "TotalRunHoursDetailsPanel.qml" && Presentation.totalRunHours)
            Presentation.totalRunHours.selectedComponent = -1
    }
    function openExport(panel, exportPresenter) {
        var item = openOverlay(panel, "ExportFilePanel.qml", { presenter: exportPresenter })
        if (item && item.cancelClicked) {
            item.cancelClicked.connect(function() { screen.closeOverlayItem(item) })
            item.saveClicked.connect(function() { screen.closeOverlayItem(item) })
        }
    }
    function showOneLineDetails() {
        var o = oneLine
        var selected = o && o.selectedUnitId !== undefined && o.selectedUnitId !== null && o.selectedUnitId !== ""
                       && o.selectedItemId !== undefined && o.selectedItemId !== null && o.selectedItemId !== ""
        var panel = panelOf(IStatusScreenPresenter.OneLinePanel)
        if (!panel)
            return
        if (selected)
            openOverlay(panel, "OneLineDetailsPanel.qml", { title: o.itemName, model: o.itemDetailsModel })
        else
            setOverlayOpposite(panel, undefined)
    }
    function panelOf(value) {
        for (var i = 0; i < 4; ++i) {
            var list = layoutPanels
            if (list && i < list.length && Number(list[i]) === Number(value) && panelAtIndex(i))
                return panelAtIndex(i)
        }
        return null
    }

    // Edit mode -------------------------------------------------------------
    function startEditMode(panel) {
        if (!visible || !panel)
            return
        if (editPanel !== panel)
            endEditMode()
        if (editOverlay)
            editOverlay.destroy()
        var root = screen
        while (root.parent)
            root = root.parent
        editPanel = panel
        editOverlay = editOverlayComponent.createObject(root, { panel: panel })
        panel.state = "edit"
        panel.editMode = true
    }
    function endEditMode() {
        var panel = editPanel
        var overlay = editOverlay
        editPanel = null
        editOverlay = null
        if (panel) {
            panel.state = ""
            panel.editMode = false
        }
        if (overlay)
            overlay.destroy()
    }

    // Every panel of the screen gets the same frame settings and requests.
    function setUpPanel(item, position) {
        if (!item)
            return
        if (item.isOnStatusScreen !== undefined)
            item.isOnStatusScreen = true
        item.minWidth = Qt.binding(function() { return screen.panelMinWidth })
        item.maxWidth = Qt.binding(function() { return screen.panelMaxWidth })
        item.minHeight = Qt.binding(function() { return screen.panelMinHeight })
        item.maxHeight = Qt.binding(function() { return screen.panelMaxHeight })
        item.grabberVisible = Qt.binding(function() { return screen.operator })
        item.resizeMode = Layout.resizeEdges(position)
        if (item.objectName === "placeholderPanel") {
            var id = ContentManager.getPanelId(layoutPanels[position])
            var entry = ContentManager.getContentItemById(id)
            item.title = entry ? entry.name : ""
        }
    }

    panelCount: Layout.panelCount(oneLine && oneLine.isSystemView,
                                  oneLine && oneLine.selectedUnitId !== undefined && oneLine.selectedUnitId !== null
                                  && oneLine.selectedUnitId !== "", layoutCount())
    // Each column splits its rows by its own fractions, so that a panel
    // leaving one column moves nothing in the other.
    widthOffset: {
        var wds = ContentManager.defaultConfigurationWds
        var shown = shownPlaces
        return panelCount < 2 ? 0 : Layout.splitOffset(halfPanelWidth, Layout.share(
            wds[0], wds[1], shown[0] || shown[2], shown[1] || shown[3], panelMinWidth, 2 * halfPanelWidth))
    }
    heightOffset: {
        var hgs = ContentManager.defaultConfigurationHgs
        return panelCount < 3 ? 0 : Layout.splitOffset(halfPanelHeight, Layout.share(
            hgs[0], hgs[2], shownPlaces[0], shownPlaces[2], panelMinHeight, 2 * halfPanelHeight))
    }
    rightHeightOffset: {
        var hgs = ContentManager.defaultConfigurationHgs
        return panelCount < 4 ? 0 : Layout.splitOffset(halfPanelHeight, Layout.share(
            hgs[1], hgs[3], shownPlaces[1], shownPlaces[3], panelMinHeight, 2 * halfPanelHeight))
    }
    primaryPanel: panelComponent(0)
    secondPanel: panelComponent(1)
    thirdPanel: panelComponent(2)
    fourthPanel: panelComponent(3)

    onResetScreen: {
        endEditMode()
        if (oneLine)
            oneLine.selectedItemId = ""
    }
    // The side overlays close as their own close does, so that what they
    // showed (an alarm's details) is no longer selected.
    onClosingForRoleDrop: {
        endEditMode()
        closeOverlayItem(leftOverlayItem)
        closeOverlayItem(rightOverlayItem)
    }

    Repeater {
        model: 4
        delegate: Item {
            id: wiring
            readonly property Item target: screen.panelAtIndex(index)
            readonly property bool onRight: index === 1 || index === 3
            onTargetChanged: screen.setUpPanel(target, index)
            function openLogExport() {
                var value = Number(screen.layoutPanels[index])
                var P = IStatusScreenPresenter
                screen.openExport(target, value === P.EnergyLogPanel ? Presentation.energyLog
                                          : value === P.BatteryLogPanel ? Presentation.batteryLog
                                          : Presentation.eventLog)
            }
            Connections {
                target: wiring.target
                ignoreUnknownSignals: true
                function onRequestResize(item, width, height) { screen.resizePanel(item, width, height) }
                function onRequestSwap(item, x, y, width, height) { screen.swapPanel(item, x, y, width, height) }
                function onRemoveButtonClicked() { screen.askClosePanel(wiring.target) }
                function onPlusButtonClicked() { screen.openChangeContent(wiring.target) }
                function onGrabberLongPressed() { if (screen.operator) screen.startEditMode(wiring.target) }
                function onHeaderLongPressed() { if (screen.operator) screen.startEditMode(wiring.target) }
                function onEditModeChanged() {
                    // The status panel's own edit mode drives the screen's.
                    if (!wiring.target || wiring.target.configure === undefined)
                        return
                    if (wiring.target.editMode && screen.editPanel !== wiring.target)
                        screen.startEditMode(wiring.target)
                    else if (!wiring.target.editMode && screen.editPanel === wiring.target)
                        screen.endEditMode()
                }
                // Alarms
                function onClicked() {
                    var t = wiring.target
                    var list = Presentation.alarmListPanel
                    if (Number(screen.layoutPanels[index]) === IStatusScreenPresenter.AlarmsPanel) {
                        if (list && list.selectedAlarm >= 0)
                            screen.openOverlay(t, "AlarmDetailsPanel.qml", {})
                    } else if (Number(screen.layoutPanels[index]) === IStatusScreenPresenter.RunHoursPanel) {
                        screen.openOverlay(t, "TotalRunHoursDetailsPanel.qml", {})
                    }
                }
                function onFilterAlarms() { screen.openOverlay(wiring.target, "AlarmFilterPanel.qml", {}) }
                function onResetFault() {
                    screen.fullScreenOverlayPanel = screen.componentOfFile("ResetFaultPanel.qml")
                    var item = screen.fullScreenOverlayItem
                    if (item && item.accepted) {
                        item.accepted.connect(function() { screen.fullScreenOverlayPanel = undefined })
                        item.rejected.connect(function() { screen.fullScreenOverlayPanel = undefined })
                    }
                }
                // Logs
                function onDownloadClicked() { wiring.openLogExport() }
                // The energy and battery log panels name their request so.
                function onExportClicked() { wiring.openLogExport() }
                function onFilterEvents() {
                    screen.openOverlay(wiring.target, "FilterPanel.qml", { presenter: Presentation.eventLog })
                }
            }
        }
    }

    Connections {
        target: screen.oneLine
        ignoreUnknownSignals: true
        function onSelectedItemIdChanged() { screen.showOneLineDetails() }
    }
    Connections {
        target: Presentation.alarmListPanel
        ignoreUnknownSignals: true
        function onSelectedAlarmChanged() {
            var list = Presentation.alarmListPanel
            if (!list || list.selectedAlarm >= 0)
                return
            if (screen.overlayFiles.left === "AlarmDetailsPanel.qml" && screen.leftOverlayItem)
                screen.closeOverlayItem(screen.leftOverlayItem)
            if (screen.overlayFiles.right === "AlarmDetailsPanel.qml" && screen.rightOverlayItem)
                screen.closeOverlayItem(screen.rightOverlayItem)
        }
    }
    Connections {
        target: Presentation.shell
        function onScreenIsIdleChanged() { screen.resetScreen() }
    }

    MessageBoxOpener { id: boxes }

    Component {
        id: placeholderPanel
        BasePanel {
            objectName: "placeholderPanel"
            TextCustom {
                objectName: "placeholderText"
                anchors.centerIn: parent
                text: qsTr("Not available.") + Presentation.translationToken
                color: Skin.body.text.fontColor
                font.pixelSize: Skin.body.text.fontSize
                font.family: Skin.body.text.fontName
            }
        }
    }
    Component {
        id: changeContentComponent
        ChangeContentFlyout {
            objectName: "changeContentFlyout"
            titleText: qsTr("Change Content") + Presentation.translationToken
            onChangeItem: screen.changeContent(index, source)
            onUndoRequested: screen.undoContent(index)
        }
    }
    Component {
        id: editOverlayComponent
        MouseArea {
            id: overlay
            objectName: "editOverlay"
            property Item panel: null
            property bool _inGrabber: false
            anchors.fill: parent
            z: 1000

            function local(mouse) {
                return overlay.mapToItem(panel, mouse.x, mouse.y)
            }
            function cancel() {
                screen.endEditMode()
            }
            // A pop-up of the fog (the panel's resize frame with its X)
            // lies below this overlay but takes its own presses.
            function pressOnPopup(mouse) {
                if (typeof flyoutFog === "undefined" || !flyoutFog || !flyoutFog.visible)
                    return false
                var p = overlay.mapToItem(flyoutFog, mouse.x, mouse.y)
                var list = flyoutFog.popups()
                for (var i = 0; i < list.length; ++i)
                    if (flyoutFog.contains(list[i], p.x, p.y))
                        return true
                return false
            }
            onPressed: {
                if (pressOnPopup(mouse)) {
                    mouse.accepted = false
                    return
                }
                var p = local(mouse)
                _inGrabber = panel && panel.isInsideGrabber(p.x, p.y)
                if (_inGrabber) {
                    panel.showGrabberPressed = true
                } else if (panel && panel.editMode && panel.isInsideBody(p.x, p.y)) {
                    mouse.accepted = false
                } else {
                    cancel()
                }
            }
            onReleased: if (panel) panel.showGrabberPressed = false
            onClicked: {
                if (_inGrabber && panel)
                    panel.startResize()
            }

            PanelButton {
                id: changeButton
                objectName: "changeContentButton"
                visible: overlay.panel !== null && overlay.panel.z < 99
                width: 160
                height: overlay.panel ? overlay.panel.headerHeight - 8 : 0
                text: qsTr("Change content") + Presentation.translationToken
                Component.onCompleted: {
                    if (!overlay.panel)
                        return
                    var p = overlay.panel.getPositionInSubHeader(overlay, changeButton)
                    x = p.x
                    y = p.y
                }
                onClicked: {
                    // The overlay would sit above the flyout: it goes, and
                    // a choice starts edit mode again.
                    var target = overlay.panel
                    screen.leftOverlayPanel = undefined
                    screen.rightOverlayPanel = undefined
                    screen.endEditMode()
                    screen.openChangeContent(target)
                }
            }
        }
    }
}
