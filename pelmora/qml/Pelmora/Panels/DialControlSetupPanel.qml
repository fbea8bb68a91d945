import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import "../Util/GaugeSetup.js" as Setup

// Setup of the health gauge: the centre readings and the meter and
// thresholds of the upper and the lower half. Edits stay in the panel
// until Save writes them to the presenter.
BasePanel {
    id: panel

    property var presenter: Presentation.statusControl
    property bool edited: false
    property bool _loading: false
    property var checkedReadings: []
    property var topMeters: []
    property var bottomMeters: []
    property Item warningBox: null
    readonly property alias topSection: topSection
    readonly property alias bottomSection: bottomSection
    readonly property alias centerSection: centerSection
    readonly property alias topSliders: topSliders
    readonly property alias bottomSliders: bottomSliders
    readonly property alias topCombo: topCombo
    readonly property alias bottomCombo: bottomCombo

    function expandTop() { topSection.toggle() }
    function expandBottom() { bottomSection.toggle() }
    function expandCenter() { centerSection.toggle() }

    function meterNames(list) {
        var names = []
        for (var i = 0; list && i < list.length; ++i)
            names.push(presenter.gaugeMeterToString(list[i]))
        return names
    }
    function chosenMeter(list, index) {
        return list && index >= 0 && index < list.length ? Number(list[index]) : IStatusControlPresenter.None
    }
    function rangeSliders(sliders, meter) {
        if (!presenter || meter === IStatusControlPresenter.None)
            return
        sliders.warningMinimum = presenter.warningThresholdMin(meter)
        sliders.warningMaximum = presenter.warningThresholdMax(meter)
        sliders.criticalMinimum = presenter.criticalThresholdMin(meter)
        sliders.criticalMaximum = presenter.criticalThresholdMax(meter)
    }
    // Takes every value from the presenter again.
    function load() {
        if (!presenter)
            return
        _loading = true
        topMeters = presenter.supportedTopMeters
        bottomMeters = presenter.supportedBottomMeters
        topCombo.model = meterNames(topMeters)
        bottomCombo.model = meterNames(bottomMeters)
        topCombo.currentIndex = Math.max(0, topMeters.indexOf(Number(presenter.topMeter)))
        bottomCombo.currentIndex = Math.max(0, bottomMeters.indexOf(Number(presenter.bottomMeter)))
        rangeSliders(topSliders, chosenMeter(topMeters, topCombo.currentIndex))
        rangeSliders(bottomSliders, chosenMeter(bottomMeters, bottomCombo.currentIndex))
        var checks = []
        for (var i = 0; i < presenter.centerReadingsCount; ++i)
            checks.push(presenter.isCenterReadingSelected(i))
        checkedReadings = checks
        topSliders.warning = Setup.toPercent(presenter.topWarning)
        topSliders.critical = Setup.toPercent(presenter.topCritical)
        bottomSliders.warning = Setup.toPercent(presenter.bottomWarning)
        bottomSliders.critical = Setup.toPercent(presenter.bottomCritical)
        _loading = false
        edited = false
    }
    function markEdited() {
        if (!_loading)
            edited = true
    }
    function chooseMeter(sliders, meter) {
        if (_loading || !presenter || meter === IStatusControlPresenter.None)
            return
        rangeSliders(sliders, meter)
        sliders.warning = Setup.toPercent(presenter.warningThreshold(meter))
        sliders.critical = Setup.toPercent(presenter.criticalThreshold(meter))
    }
    function checkedCount() {
        var n = 0
        for (var i = 0; i < checkedReadings.length; ++i)
            if (checkedReadings[i])
                ++n
        return n
    }
    function setReading(index, checked) {
        if (!checked && checkedReadings[index] && checkedCount() <= 1)
            return
        var list = checkedReadings.slice()
        list[index] = checked
        checkedReadings = list
        markEdited()
    }
    function warn(text) {
        var host = typeof flyoutFog !== "undefined" && flyoutFog ? flyoutFog : panel
        warningBox = messageComponent.createObject(host, {
            title: qsTr("WARNING") + Presentation.translationToken,
            text: text,
            buttonModel: [{ name: qsTr("OK") + Presentation.translationToken, ActivePath: true }]
        })
    }
    // Writes the edits, unless the presenter's rule refuses the levels; the
    // four levels go together, so that no order of writing them matters.
    function save() {
        var top = chosenMeter(topMeters, topCombo.currentIndex)
        var bottom = chosenMeter(bottomMeters, bottomCombo.currentIndex)
        var levels = [Setup.toFraction(topSliders.warning), Setup.toFraction(topSliders.critical),
                      Setup.toFraction(bottomSliders.warning), Setup.toFraction(bottomSliders.critical)]
        var refusal = presenter.thresholdsRefusal(top, levels[0], levels[1], bottom, levels[2], levels[3])
        if (refusal !== "") {
            warn(refusal)
            return false
        }
        presenter.topMeter = top
        presenter.bottomMeter = bottom
        // Checked first, so that the one-reading rule never refuses a valid choice.
        for (var i = 0; i < checkedReadings.length; ++i)
            if (checkedReadings[i])
                presenter.selectCenterReading(i, true)
        for (var j = 0; j < checkedReadings.length; ++j)
            if (!checkedReadings[j])
                presenter.selectCenterReading(j, false)
        if (!presenter.saveThresholds(top, levels[0], levels[1], bottom, levels[2], levels[3])) {
            warn(presenter.thresholdsRefusal(top, levels[0], levels[1], bottom, levels[2], levels[3]))
            return false
        }
        edited = false
        return true
    }

    title: qsTr("DIAL CONTROL SETUP") + Presentation.translationToken
    onResetPanel: {
        if (topSection) {
            topSection.expanded = false
            bottomSection.expanded = false
            centerSection.expanded = false
        }
        load()
    }
    Component.onCompleted: load()

    Connections {
        target: Presentation
        function onTranslationTokenChanged() {
            var top = topCombo.currentIndex
            var bottom = bottomCombo.currentIndex
            topCombo.model = panel.meterNames(panel.topMeters)
            bottomCombo.model = panel.meterNames(panel.bottomMeters)
            topCombo.currentIndex = top
            bottomCombo.currentIndex = bottom
        }
    }
    Component {
        id: messageComponent
        MessageBox {}
    }

    Flickable {
        anchors.fill: parent
        anchors.bottomMargin: footer.height
        contentHeight: sections.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: sections
            width: parent.width
            SetupSection {
                id: centerSection
                objectName: "centerSection"
                title: qsTr("Center Readings") + Presentation.translationToken
                Repeater {
                    model: panel.presenter ? panel.presenter.centerReadingsCount : 0
                    delegate: CheckBox {
                        objectName: "reading" + index
                        text: panel.presenter.gaugeTableToString(index) + Presentation.translationToken
                        checked: panel.checkedReadings[index] === true
                        readOnly: checked && panel.checkedCount() === 1
                        onCheckedChanged: if (checked !== (panel.checkedReadings[index] === true)) panel.setReading(index, checked)
                    }
                }
            }
            SetupSection {
                id: topSection
                objectName: "topSection"
                title: qsTr("Upper Meter") + Presentation.translationToken
                ComboBox {
                    id: topCombo
                    objectName: "topCombo"
                    width: parent.width
                    onCurrentIndexChanged: {
                        panel.chooseMeter(topSliders, panel.chosenMeter(panel.topMeters, currentIndex))
                        panel.markEdited()
                    }
                }
                ThresholdSliders {
                    id: topSliders
                    objectName: "topSliders"
                    visible: panel.chosenMeter(panel.topMeters, topCombo.currentIndex) !== IStatusControlPresenter.None
                    onEdited: panel.markEdited()
                }
            }
            SetupSection {
                id: bottomSection
                objectName: "bottomSection"
                title: qsTr("Lower Meter") + Presentation.translationToken
                ComboBox {
                    id: bottomCombo
                    objectName: "bottomCombo"
                    width: parent.width
                    onCurrentIndexChanged: {
                        panel.chooseMeter(bottomSliders, panel.chosenMeter(panel.bottomMeters, currentIndex))
                        panel.markEdited()
                    }
                }
                ThresholdSliders {
                    id: bottomSliders
                    objectName: "bottomSliders"
                    visible: panel.chosenMeter(panel.bottomMeters, bottomCombo.currentIndex)
                             !== IStatusControlPresenter.None
                    onEdited: panel.markEdited()
                }
            }
        }
    }
    SetupFooter {
        id: footer
        anchors.bottom: parent.bottom
        width: parent.width
        edited: panel.edited
        onCancel: panel.load()
        onSave: panel.save()
    }
}
