import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The batch event test: per component, the events to simulate. The ticked
// events become flags of the unit's event test record while the test runs;
// the record is the only state of the test, so a running test shows the
// flags stored there.
Item {
    id: panel

    property var service: Presentation.service
    property var shell: Presentation.shell
    // One entry per component: {name, comp, events, selections}.
    property var components: []
    property bool anySelected: false
    property bool rebuilding: false
    // -1 while no test runs (or no presenter is set).
    readonly property int activeItem: service ? service.activeItem : -1
    readonly property bool testActive: activeItem >= 0
    readonly property bool batchActive: activeItem === 0
    readonly property bool sequentialActive: activeItem === 1

    // Shows the panel afresh: the component list is built after a short
    // pause behind a message.
    function reset() {
        waitMessage.open(qsTr("Please Wait"), qsTr("Building component list..."))
        rebuildTimer.restart()
    }
    // forced: true or false selects or clears every event; otherwise the
    // running test's flags, or nothing while no test runs.
    function rebuild(forced) {
        rebuilding = true
        var list = service ? service.componentList() : []
        var built = []
        var selected = false
        for (var i = 0; i < list.length; ++i) {
            var comp = list[i]
            // A plain array: the presenter's list of codes is no model for a Repeater.
            var listed = service.eventListForComp(comp)
            var events = []
            for (var k = 0; k < listed.length; ++k)
                events.push(listed[k])
            var selections = []
            for (var e = 0; e < events.length; ++e) {
                var on = forced !== undefined ? forced
                                              : testActive ? service.eventActive(comp, events[e]) : false
                selections.push(on)
                selected = selected || on
            }
            built.push({ name: service.componentName(comp), comp: comp, events: events, selections: selections })
        }
        components = built
        anySelected = selected
        rebuilding = false
        waitMessage.close()
    }
    function updateAnySelected() {
        for (var i = 0; i < components.length; ++i) {
            if (components[i].selections.indexOf(true) >= 0) {
                anySelected = true
                return
            }
        }
        anySelected = false
    }
    // A box changed by the user.
    function setSelection(componentIndex, eventIndex, checked) {
        if (rebuilding)
            return
        var entry = components[componentIndex]
        entry.selections[eventIndex] = checked
        if (testActive)
            service.adjustBatchTest(entry.comp, entry.events[eventIndex], checked)
        updateAnySelected()
        if (!anySelected && batchActive)
            service.activeItem = -1
    }
    function startTest() {
        service.activeItem = 0
        service.executeBatchTest(components)
    }
    function stopTest() {
        service.activeItem = -1
    }
    function ask(title, text, slot) {
        shell.showMessagePanel(title, text,
                               [{ name: qsTr("Cancel") },
                                { name: qsTr("Ok"), ActivePath: true, handleSlot: slot, callbackObject: panel }],
                               true)
    }
    function clearAll() {
        rebuild(false)
    }
    function selectAll() {
        rebuild(true)
    }

    implicitWidth: 800
    implicitHeight: 480
    anchors.fill: parent ? parent : undefined

    // Closed by the rebuild it announces, or with the panel.
    WaitMessage {
        id: waitMessage
        shellPresenter: panel.shell
    }
    Timer {
        id: rebuildTimer
        interval: 500
        onTriggered: panel.rebuild()
    }
    Connections {
        target: panel.service
        ignoreUnknownSignals: true
        function onComponentListChanged() {
            rebuildTimer.restart()
        }
    }
    Component.onCompleted: reset()

    Flickable {
        id: flick
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        anchors.bottomMargin: 10
        clip: true
        contentHeight: sections.height
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: sections
            width: flick.width

            Repeater {
                model: panel.components

                ExpandablePanel {
                    id: section
                    objectName: "component_" + index
                    readonly property int componentIndex: index
                    readonly property var entry: modelData
                    width: sections.width
                    title: entry.name
                    showSeparators: true
                    contentComponent: Column {
                        x: section.contentLeftPadding
                        spacing: section.skin.rowSpacing !== undefined ? section.skin.rowSpacing : 4
                        Repeater {
                            model: section.entry.events
                            CheckBox {
                                objectName: "event_" + section.componentIndex + "_" + index
                                text: panel.service ? panel.service.eventName(section.entry.comp, modelData) : ""
                                checked: section.entry.selections[index]
                                onClicked: panel.setSelection(section.componentIndex, index, checked)
                            }
                        }
                    }
                }
            }
        }
    }

    Row {
        id: footer
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        spacing: 10

        PanelButton {
            objectName: "clearAllButton"
            text: qsTr("Clear All")
            enabled: !panel.testActive
            onClicked: panel.ask(qsTr("CLEAR ALL"), qsTr("This action will clear all selected events for all components."),
                                 "clearAll")
        }
        PanelButton {
            objectName: "selectAllButton"
            text: qsTr("Select All")
            enabled: !panel.testActive
            onClicked: panel.ask(qsTr("SELECT ALL"), qsTr("This action will select all events for all components."),
                                 "selectAll")
        }
    }
    PanelButton {
        objectName: "startButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        skin: Skin.body.activePanelButton
        text: panel.batchActive ? qsTr("Stop Test") : qsTr("Start Test")
        enabled: panel.anySelected && !panel.sequentialActive
        onClicked: panel.batchActive ? panel.stopTest() : panel.startTest()
    }
}
