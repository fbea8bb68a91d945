import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0

// The content manager singleton over the settings: the offered panels come
// from the status screen presenter, the layouts from ContentConfigData.
TestCase {
    id: testCase
    name: "ContentManager"
    when: windowShown

    readonly property string twoViews: JSON.stringify([
        { name: "View 1", panels: "1,2", wds: "0.5,0.5", hgs: "1,1" },
        { name: "View 2", panels: "2", wds: "1", hgs: "1" }])

    SignalSpy {
        id: reloads
        target: ContentManager.configurationModel
        signalName: "countChanged"
    }

    function sources(model) {
        var list = []
        for (var i = 0; i < model.count; ++i)
            list.push(model.get(i).source)
        return list
    }
    // Offers the panels and stores the layouts, then lets the manager
    // build its content again as after a language change.
    function offer(panels, layouts, index) {
        Presentation.statusScreen.setSupportedPanels(panels)
        Settings.presetSetting(ISettings.ContentConfigDefaultIndex, index || 0)
        Settings.setSettingValue(ISettings.ContentConfigData, layouts)
        Presentation.translationTokenChanged()
        Settings.clearWritten()
        reloads.clear()
    }

    function cleanupTestCase() {
        Settings.clearAll()
        Presentation.statusScreen.setSupportedPanels([])
    }

    function test_content_in_table_order() {
        offer([IStatusScreenPresenter.EventLogPanel, IStatusScreenPresenter.OneLinePanel], twoViews)
        compare(ContentManager.contentModel.count, 2)
        compare(sources(ContentManager.contentModel),
                [IStatusScreenPresenter.OneLinePanel, IStatusScreenPresenter.EventLogPanel])
        compare(ContentManager.contentModel.get(0).name, "One Line")
        compare(ContentManager.contentModel.get(0).img, "unit-oneline.png")
        compare(ContentManager.contentModel.get(1).name, "Event Log")
        compare(ContentManager.allPanelEnums,
                [IStatusScreenPresenter.OneLinePanel, IStatusScreenPresenter.EventLogPanel])
        compare(ContentManager.getPanelId(IStatusScreenPresenter.EventLogPanel), 1)
        compare(ContentManager.getPanelId(IStatusScreenPresenter.AlarmsPanel), -1)
    }

    function test_every_panel_offered() {
        var all = []
        for (var p = IStatusScreenPresenter.OneLinePanel; p <= IStatusScreenPresenter.BatteryTimeRemainingPanel; ++p)
            all.push(p)
        offer(all.slice().reverse(), twoViews)
        compare(sources(ContentManager.contentModel), all)
        var images = []
        for (var i = 0; i < ContentManager.contentModel.count; ++i)
            images.push(ContentManager.contentModel.get(i).img)
        compare(images, ["unit-oneline.png", "status.png", "alarm.png", "run-hours.png", "service-history.png",
                         "event-log.png", "battery-cycle-monitor.png", "energy-log.png", "battery-log.png",
                         "battery-time-remaining.png"])
    }

    function test_panels_of_the_layout() {
        offer([IStatusScreenPresenter.OneLinePanel, IStatusScreenPresenter.StatusPanel,
               IStatusScreenPresenter.EventLogPanel], twoViews)
        compare(ContentManager.panelEnums, [IStatusScreenPresenter.OneLinePanel, IStatusScreenPresenter.StatusPanel])
        compare(sources(ContentManager.invisiblePanels), [IStatusScreenPresenter.EventLogPanel])
    }

    // Its own save keeps the loaded layouts; a change from elsewhere reloads them.
    function test_own_save_and_outside_change() {
        offer([IStatusScreenPresenter.OneLinePanel, IStatusScreenPresenter.StatusPanel,
               IStatusScreenPresenter.EventLogPanel], twoViews, 1)
        compare(ContentManager.panelEnums, [IStatusScreenPresenter.StatusPanel])
        ContentManager.changePanel(0, 2)
        compare(Settings.writtenSettings(), [ISettings.ContentConfigData])
        compare(JSON.parse(Settings.settingValue(ISettings.ContentConfigData))[1].panels, "3")
        compare(reloads.count, 0)
        compare(ContentManager.panelEnums, [IStatusScreenPresenter.EventLogPanel])
        compare(sources(ContentManager.invisiblePanels),
                [IStatusScreenPresenter.OneLinePanel, IStatusScreenPresenter.StatusPanel])

        // An import, say, brings other layouts.
        Settings.setSettingValue(ISettings.ContentConfigData, JSON.stringify([
            { name: "Imported", panels: "1", wds: "1", hgs: "1" },
            { name: "Imported 2", panels: "2,1", wds: "", hgs: "" }]))
        verify(reloads.count > 0)
        compare(ContentManager.configurationModel.count, 2)
        compare(ContentManager.panelEnums, [IStatusScreenPresenter.StatusPanel, IStatusScreenPresenter.OneLinePanel])
        compare(sources(ContentManager.invisiblePanels), [IStatusScreenPresenter.EventLogPanel])
    }

    function test_default_index_change() {
        offer([IStatusScreenPresenter.OneLinePanel, IStatusScreenPresenter.StatusPanel], twoViews)
        compare(ContentManager.panelEnums, [IStatusScreenPresenter.OneLinePanel, IStatusScreenPresenter.StatusPanel])
        Settings.setSettingValue(ISettings.ContentConfigDefaultIndex, 1)
        compare(ContentManager.panelEnums, [IStatusScreenPresenter.StatusPanel])
        compare(sources(ContentManager.invisiblePanels), [IStatusScreenPresenter.OneLinePanel])
        compare(reloads.count, 0)
    }
}
