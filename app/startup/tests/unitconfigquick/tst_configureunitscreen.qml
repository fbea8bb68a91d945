import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0
import App 1.0

// The configure unit screen's details panel over the program's unit
// configuration presenter and the view tests' unit: rows without conversion
// warnings and the dependent output current. Every warning logged during a
// test fails it.
TestCase {
    id: testCase
    name: "ConfigureUnitScreen"
    when: windowShown
    visible: true
    width: 1000
    height: 700

    readonly property var configureUnit: Presentation.configureUnit

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
    }
    Component {
        id: detailsComponent
        ConfigureUnitDetailsPanel {
            width: 590
            height: 600
        }
    }

    function init() {
        unit.collectWarnings()
    }
    function cleanup() {
        var popups = flyoutFog.popups()
        for (var i = 0; i < popups.length; ++i)
            popups[i].destroy()
        tryCompare(flyoutFog, "popupCount", 0)
        unit.restoreConfiguration()
        var warnings = unit.takeWarnings()
        unit.stopCollectingWarnings()
        compare(warnings, [], "warnings were logged")
    }

    function open(board) {
        verify(unit.selectConfigureUnitBoard(board), "board " + board + " is listed")
        var panel = createTemporaryObject(detailsComponent, testCase)
        tryVerify(function() { return panel.browser.propertyBrowser.model.length > 0 }, 5000)
        return panel
    }
    function row(panel, setting) {
        return panel.browser.propertyBrowser.model[panel.browser.rowOfSetting[setting]]
    }
    function otherOption(board, setting) {
        var options = configureUnit.optionsForSetting(setting)
        var stored = options.indexOf(String(unit.value(board, setting)))
        return stored === 0 ? 1 : 0
    }

    function test_collector_sees_what_qml_and_cpp_log() {
        unit.logWarning("planted in C++")
        console.warn("planted in QML")
        var warnings = unit.takeWarnings()
        verify(warnings.indexOf("planted in C++") >= 0, warnings)
        verify(warnings.some(function(w) { return w.indexOf("planted in QML") >= 0 }), warnings)
    }

    function test_output_current_follows_the_power_rating() {
        var panel = open(3)
        var volts = parseInt(unit.value(0, ConfigureUnitPresenter.MainsVoltageRating))
        verify(volts > 0)
        var current = Math.floor(327 * 1000 / (volts * 1.7320508075688772) + 0.5)
        verify(current !== unit.value(3, ConfigureUnitPresenter.XfmrOutputCurrentRating))

        panel.browser.injectPropertyChange(ConfigureUnitPresenter.XfmrOutputPowerRating, 327)
        panel.browser.flushChanges()
        compare(panel.browser.changeList[ConfigureUnitPresenter.XfmrOutputCurrentRating], current)
        compare(row(panel, ConfigureUnitPresenter.XfmrOutputCurrentRating)["default"], current)

        mouseClick(findChild(panel, "saveButton"))
        tryCompare(panel.browser, "edit", false)
        compare(unit.value(3, ConfigureUnitPresenter.XfmrOutputPowerRating), 327)
        compare(unit.value(3, ConfigureUnitPresenter.XfmrOutputCurrentRating), current)
    }

    function test_panel_board_rows_show_pending_options() {
        var panel = open(5)
        var aux = ConfigureUnitPresenter.BreakerAuxSensing
        var option = otherOption(5, aux)
        panel.browser.injectPropertyChange(aux, option)

        compare(panel.browser.changeList[aux], configureUnit.optionsForSetting(aux)[option])
        compare(row(panel, aux)["default"], option)
        compare(unit.takeWarnings(), [])
    }
}
