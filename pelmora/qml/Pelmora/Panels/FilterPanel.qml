import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// Which values of the event log's filterable columns to show: a section
// per filter type with a check box per offered value, checked while the
// value is shown. Saving hides the unchecked values and re-filters once.
BasePanel {
    id: panel

    property var presenter: Presentation.eventLog
    property bool edited: false
    property bool _reading: false
    // The filter types with their titles and offered values, made once.
    readonly property var types: {
        var list = []
        var p = presenter
        if (!p)
            return list
        var keys = p.typeList()
        for (var i = 0; i < keys.length; ++i) {
            var values = []
            for (var j = 0; j < p.filtersCount(keys[i]); ++j)
                values.push(p.filterToString(keys[i], j))
            list.push({ type: keys[i], title: p.typeToString(keys[i]), values: values })
        }
        return list
    }
    readonly property alias sections: sectionRepeater

    function section(i) {
        return sectionRepeater.itemAt(i)
    }
    function box(i, j) {
        var s = section(i)
        return s && s.contentItem ? s.contentItem.box(j) : null
    }
    // Every box from the presenter: checked while its value is shown.
    function readState() {
        _reading = true
        for (var i = 0; i < types.length; ++i) {
            for (var j = 0; j < types[i].values.length; ++j) {
                var b = box(i, j)
                if (b)
                    b.checked = !presenter.isFilterSet(types[i].type, j)
            }
        }
        _reading = false
        edited = false
    }
    function reset() {
        for (var i = 0; i < types.length; ++i) {
            var s = section(i)
            if (s)
                s.expand()
        }
        readState()
    }
    function save() {
        if (!presenter)
            return
        for (var i = 0; i < types.length; ++i) {
            for (var j = 0; j < types[i].values.length; ++j) {
                var b = box(i, j)
                if (b)
                    presenter.setFilter(types[i].type, j, !b.checked)
            }
        }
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

    Component {
        id: boxList
        // A check box per offered value of the section's type.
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
                model: parent.section && parent.section.model ? parent.section.model.values : []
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
        contentHeight: sectionColumn.height
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: sectionColumn
            width: scroller.width
            Repeater {
                id: sectionRepeater
                model: panel.types
                ExpandablePanel {
                    objectName: "filterSection_" + index
                    width: sectionColumn.width
                    title: modelData.title
                    model: modelData
                    contentComponent: boxList
                }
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
