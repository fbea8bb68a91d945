import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The event assigned to the selected output contact and, where the event
// has one, its delay time. The events are the presenter's filters; exactly
// one of them is active.
BasePanel {
    id: panel

    property var presenter: Presentation.outputContactSettings
    property bool edited: false
    // Position in the combo of the stored event; -1 when none is active.
    property int activeEntry: -1
    // Positions of the combo's entries among the presenter's filters.
    property var filterIndexes: []
    property bool delayShown: false
    property bool _loading: false
    readonly property alias eventCombo: eventCombo
    readonly property alias delaySlider: delaySlider
    readonly property alias delayLabel: delayLabel
    readonly property alias cancelButton: cancelButton
    readonly property alias saveButton: saveButton

    function filterOf(entry) {
        return entry >= 0 && entry < filterIndexes.length ? filterIndexes[entry] : -1
    }
    function refreshDelayVisibility() {
        var filter = filterOf(eventCombo.currentIndex)
        delayShown = presenter !== null && filter >= 0 && presenter.delayVisible(filter)
    }
    function hasFilterApi() {
        return presenter !== null && typeof presenter.getFilter === "function"
    }
    function rebuild() {
        _loading = true
        var texts = []
        var indexes = []
        activeEntry = -1
        if (hasFilterApi()) {
            // An empty text ends the list.
            for (var i = 0; i < 64; ++i) {
                var text = presenter.getFilter(i)
                if (text === "")
                    break
                if (presenter.getFilterActive(i))
                    activeEntry = texts.length
                texts.push(text)
                indexes.push(i)
            }
        }
        filterIndexes = indexes
        eventCombo.model = texts
        eventCombo.currentIndex = Math.max(0, activeEntry)
        eventCombo.readOnly = presenter ? presenter.getReadOnly() : true
        loadDelay()
        refreshDelayVisibility()
        edited = false
        _loading = false
    }
    function loadDelay() {
        var loading = _loading
        _loading = true
        if (presenter) {
            delaySlider.minimum = presenter.delayTimeMin
            delaySlider.maximum = presenter.delayTimeMax
            delaySlider.value = presenter.selectedOutputContactDelayTime
        }
        _loading = loading
    }
    function cancel() {
        _loading = true
        loadDelay()
        eventCombo.currentIndex = Math.max(0, activeEntry)
        refreshDelayVisibility()
        edited = false
        _loading = false
    }
    // Each write is announced back and reloads the slider, or the whole
    // panel: the edits are taken before the first.
    function save() {
        if (!presenter)
            return
        var chosen = eventCombo.currentIndex
        var delay = delaySlider.visibleValue
        var filters = filterIndexes
        presenter.selectedOutputContactDelayTime = delay
        if (hasFilterApi()) {
            for (var i = 0; i < filters.length; ++i)
                presenter.setFilterActive(filters[i], i === chosen)
        }
        activeEntry = filters.length > 0 ? chosen : -1
        edited = false
    }

    title: presenter ? presenter.selectedOutputContactName : ""
    system: true

    onResetPanel: rebuild()
    Component.onCompleted: rebuild()

    Connections {
        target: panel.presenter
        ignoreUnknownSignals: true
        function onSelectedOutputContactChanged(index) { panel.rebuild() }
        function onSelectedOutputContactDelayTimeChanged() {
            panel.loadDelay()
            panel.edited = false
        }
    }

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 10
        spacing: 5

        Item {
            width: parent.width
            height: 40
            TextCustom {
                color: Skin.body.text.fontColor
                font.pixelSize: Skin.body.text.fontSize
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Assigned Event") + Presentation.translationToken
            }
            ComboBox {
                id: eventCombo
                objectName: "eventCombo"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(300, parent.width * 0.6)
                onCurrentIndexChanged: {
                    if (panel._loading)
                        return
                    panel.refreshDelayVisibility()
                    if (currentIndex !== panel.activeEntry)
                        panel.edited = true
                }
            }
        }
        TextCustom {
            id: delayLabel
            objectName: "delayLabel"
            color: Skin.body.text.fontColor
            font.pixelSize: Skin.body.text.fontSize
            width: parent.width
            height: 40
            verticalAlignment: Text.AlignVCenter
            visible: panel.delayShown
            text: panel.presenter ? panel.presenter.delayTimeLabel + " " + delaySlider.visibleTextValue
                                    + panel.presenter.delayTimeUom : ""
        }
        SliderControl {
            id: delaySlider
            objectName: "delaySlider"
            width: parent.width
            height: 60
            visible: panel.delayShown
            step: panel.presenter ? panel.presenter.delayTimeStep : 1
            digitsNum: step < 1 ? 1 : 0
            toolTipAlwaysVisible: true
            showMinMaxValues: true
            showMeasurementUnits: true
            measurementUnitLeft: panel.presenter ? panel.presenter.delayTimeUom : ""
            measurementUnitRight: measurementUnitLeft
            readOnly: eventCombo.readOnly
            onValueChanged: if (!panel._loading) panel.edited = true
        }
    }

    Row {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        spacing: 10

        PanelButton {
            id: cancelButton
            objectName: "cancelButton"
            width: 70
            text: qsTr("Cancel") + Presentation.translationToken
            enabled: panel.edited
            onClicked: panel.cancel()
        }
        PanelButton {
            id: saveButton
            objectName: "saveButton"
            width: 70
            skin: Skin.body.activePanelButton
            text: qsTr("Save") + Presentation.translationToken
            enabled: panel.edited
            onClicked: panel.save()
        }
    }
}
