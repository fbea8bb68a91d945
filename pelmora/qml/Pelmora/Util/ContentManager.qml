pragma Singleton
import QtQuick 2.4
import Pelmora 1.0
// The component layer's folder, not its module: the module holds this
// singleton, and importing it here would make the file depend on itself.
import "qrc:/qml/QelComponents"

// Which panels the status screen shows: the layouts are kept in the setting
// ContentConfigData and the layout in use in ContentConfigDefaultIndex. The
// content offered is the status screen presenter's supported panels.
ContentManagerBase {
    id: manager

    // The panels of the layout in use, in layout order ("" for an empty place).
    property var panelEnums: []
    // The panel of every content entry, in content order.
    property var allPanelEnums: {
        var panels = []
        for (var i = 0; i < contentModel.count; ++i)
            panels.push(contentModel.get(i).source)
        return panels
    }
    // The offered panels that the layout in use does not show.
    property ListModel invisiblePanels: ListModel {}

    readonly property var settings: Presentation.settings
    property bool _saving: false

    function panelTable() {
        return [
            { source: IStatusScreenPresenter.OneLinePanel, name: qsTr("One Line"), img: "unit-oneline.png" },
            { source: IStatusScreenPresenter.StatusPanel, name: qsTr("Status"), img: "status.png" },
            { source: IStatusScreenPresenter.AlarmsPanel, name: qsTr("Events"), img: "alarm.png" },
            { source: IStatusScreenPresenter.RunHoursPanel, name: qsTr("Run Hours"), img: "run-hours.png" },
            { source: IStatusScreenPresenter.ServiceHistoryPanel, name: qsTr("Service History"),
              img: "service-history.png" },
            { source: IStatusScreenPresenter.EventLogPanel, name: qsTr("Event Log"), img: "event-log.png" },
            { source: IStatusScreenPresenter.BatteryCycleMonitorSummaryPanel, name: qsTr("Battery Cycle Monitor"),
              img: "battery-cycle-monitor.png" },
            { source: IStatusScreenPresenter.EnergyLogPanel, name: qsTr("Energy Log"), img: "energy-log.png" },
            { source: IStatusScreenPresenter.BatteryLogPanel, name: qsTr("Battery Log"), img: "battery-log.png" },
            { source: IStatusScreenPresenter.BatteryTimeRemainingPanel, name: qsTr("Battery Time Remaining"),
              img: "battery-time-remaining.png" }
        ]
    }
    // The offered content: the supported panels, in the table's order.
    function init() {
        contentItems.clear()
        var supported = Presentation.statusScreen ? Presentation.statusScreen.supportedPanels : []
        var table = panelTable()
        for (var i = 0; i < table.length; ++i)
            if (supported.indexOf(table[i].source) >= 0)
                contentItems.append(table[i])
        filterModel()
    }
    function calcPanelEnums() {
        var shown = panels()
        panelEnums = shown
        invisiblePanels.clear()
        for (var i = 0; i < contentModel.count; ++i) {
            var entry = contentModel.get(i)
            if (shown.indexOf(entry.source) < 0)
                invisiblePanels.append({ source: entry.source, name: entry.name, img: entry.img, id: entry.id })
        }
    }
    function getPanelId(name) {
        return getIdFromSource(name)
    }

    unfilteredContentModel: ListModel {
        id: contentItems
        Component.onCompleted: manager.init()
    }
    saveFunction: function(text) {
        _saving = true
        settings.setSettingValue(ISettings.ContentConfigData, text)
        _saving = false
    }
    loadFunction: function() {
        return settings.settingValue(ISettings.ContentConfigData)
    }
    contentConfigDefaultIndexFunction: function() {
        return settings.settingValue(ISettings.ContentConfigDefaultIndex)
    }
    setContentConfigDefaultIndexFunction: function(index) {
        settings.setSettingValue(ISettings.ContentConfigDefaultIndex, index)
    }

    onDefaultConfigurationPanelsChanged: calcPanelEnums()
    Component.onCompleted: {
        init()
        calcPanelEnums()
    }

    Connections {
        target: Presentation
        function onTranslationTokenChanged() {
            manager.init()
            manager.calcPanelEnums()
        }
    }
    Connections {
        target: manager.settings
        function onSettingChanged(setting) {
            if (setting === ISettings.ContentConfigData) {
                if (!manager._saving) {
                    manager.reloadSettings()
                    manager.calcPanelEnums()
                }
            } else if (setting === ISettings.ContentConfigDefaultIndex) {
                manager.reloadDefault()
                manager.defaultConfigurationPanelsChanged()
            }
        }
    }
}
