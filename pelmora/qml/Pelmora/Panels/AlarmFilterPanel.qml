import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// Which severities and components the alarm list shows: a check box per
// severity and per component, read from the presenter on opening. Saving
// sets the checked ones first and then clears the others, so a component
// list is never left empty (which would show everything) halfway through,
// and re-filters once.
BasePanel {
    id: panel

    property var presenter: Presentation.alarmListPanel
    property bool edited: false
    property bool _reading: false
    readonly property int severityCount: presenter ? presenter.severityFiltersCount : 0
    readonly property int componentCount: presenter ? presenter.componentFiltersCount : 0
    readonly property var severityLabels: {
        Presentation.translationToken
        var texts = []
        for (var i = 0; i < severityCount; ++i)
            texts.push(presenter.severityFilterToString(i))
        return texts
    }
    readonly property var componentLabels: {
        Presentation.translationToken
        var texts = []
        for (var i = 0; i < componentCount; ++i)
            texts.push(presenter.componentFilterToString(i))
        return texts
    }
    readonly property alias severitySection: severitySection
    readonly property alias componentSection: componentSection

    function severityBox(i) {
        return severitySection.contentItem ? severitySection.contentItem.box(i) : null
    }
    function componentBox(i) {
        return componentSection.contentItem ? componentSection.contentItem.box(i) : null
    }
    // Every box from the presenter's filters.
    function readState() {
        _reading = true
        for (var i = 0; i < severityCount; ++i) {
            var s = severityBox(i)
            if (s)
                s.checked = presenter.isSeverityFilterSet(i)
        }
        for (var j = 0; j < componentCount; ++j) {
            var c = componentBox(j)
            if (c)
                c.checked = presenter.isComponentFilterSet(j)
        }
        _reading = false
        edited = false
    }
    function reset() {
        severitySection.expand()
        componentSection.expand()
        readState()
    }
    function apply(checked) {
        for (var i = 0; i < severityCount; ++i) {
            var s = severityBox(i)
            if (s && s.checked === checked)
                presenter.setSeverityFilter(i, checked)
        }
        for (var j = 0; j < componentCount; ++j) {
            var c = componentBox(j)
            if (c && c.checked === checked)
                presenter.setComponentFilter(j, checked)
        }
    }
    function save() {
        if (!presenter)
            return
        apply(true)
        apply(false)
        presenter.completeFilterChange()
        edited = false
        closeButtonClicked()
    }
    function cancel() {
        readState()
        closeButtonClicked()
    }

    title: qsTr("EVENT FILTER") + Presentation.translationToken
    isOverlay: true
    closeButtonVisible: true
    onResetPanel: reset()
    // New boxes start from the presenter's filters.
    onSeverityLabelsChanged: readState()
    onComponentLabelsChanged: readState()

    Component {
        id: boxList
        // A check box per text of the section's model; box(i) reaches one.
        Column {
            // The loader's item sits in the section's content area.
            readonly property Item section: parent && parent.parent ? parent.parent.parent : null
            function box(i) {
                return repeater.itemAt(i)
            }
            x: Skin.body.expandablePanel.padding * 2
            spacing: Skin.body.checkBox.spacing
            Repeater {
                id: repeater
                model: parent.section ? parent.section.model : []
                CheckBox {
                    objectName: "filterBox_" + index
                    text: modelData
                    onCheckedChanged: if (!panel._reading) panel.edited = true
                }
            }
        }
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        anchors.bottomMargin: buttons.height + 20
        clip: true
        contentHeight: sections.height
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: sections
            width: scroller.width

            ExpandablePanel {
                id: severitySection
                objectName: "severityFilters"
                width: parent.width
                title: qsTr("Severity Filters") + Presentation.translationToken
                contentComponent: boxList
                model: panel.severityLabels
            }
            ExpandablePanel {
                id: componentSection
                objectName: "componentFilters"
                width: parent.width
                title: qsTr("Component Filters") + Presentation.translationToken
                contentComponent: boxList
                model: panel.componentLabels
            }
        }
    }

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        spacing: 10
        PanelButton {
            objectName: "cancelButton"
            text: qsTr("Cancel") + Presentation.translationToken
            onClicked: panel.cancel()
        }
        PanelButton {
            objectName: "saveButton"
            skin: Skin.body.activePanelButton
            enabled: panel.edited
            text: qsTr("Save") + Presentation.translationToken
            onClicked: panel.save()
        }
    }
}
