import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// Setup of the health bar: what the top bar and the phase bars measure and
// their thresholds, in percent as the presenter keeps them. Edits stay in
// the panel until Save.
BasePanel {
    id: panel

    property var presenter: Presentation.statusBarControl
    property bool edited: false
    property bool _loading: false
    property Item warningBox: null
    readonly property alias topSection: topSection
    readonly property alias bottomSection: phaseSection
    readonly property alias topSliders: topSliders
    readonly property alias phaseSliders: phaseSliders
    readonly property alias topCombo: topCombo
    readonly property alias phaseCombo: phaseCombo

    function expandTop() { topSection.toggle() }
    function expandBottom() { phaseSection.toggle() }

    function rangeSliders(sliders) {
        sliders.warningMinimum = presenter.warningThresholdMin()
        sliders.warningMaximum = presenter.warningThresholdMax()
        sliders.criticalMinimum = presenter.criticalThresholdMin()
        sliders.criticalMaximum = presenter.criticalThresholdMax()
    }
    // Each section shows its own thresholds while its list offers the
    // usual single choice; with longer lists the first upper and second
    // phase choice show the top thresholds.
    function presetSliders() {
        var upperTop = topCombo.currentIndex === 0
        var phaseTop = phaseCombo.currentIndex === 1
        topSliders.warning = upperTop ? presenter.topWarning : presenter.phaseWarning
        topSliders.critical = upperTop ? presenter.topCritical : presenter.phaseCritical
        phaseSliders.warning = phaseTop ? presenter.topWarning : presenter.phaseWarning
        phaseSliders.critical = phaseTop ? presenter.topCritical : presenter.phaseCritical
    }
    function load() {
        if (!presenter)
            return
        _loading = true
        topCombo.model = presenter.topMeters
        phaseCombo.model = presenter.phaseMeters
        topCombo.currentIndex = Math.max(0, presenter.topMeter)
        phaseCombo.currentIndex = Math.max(0, presenter.phaseMeter)
        rangeSliders(topSliders)
        rangeSliders(phaseSliders)
        presetSliders()
        _loading = false
        edited = false
    }
    function markEdited() {
        if (!_loading)
            edited = true
    }
    property bool _mirroring: false
    // Where both bars show one pair of levels, an edit of one is shown in
    // the other too: one edit, kept and shown.
    function mirror(from, to) {
        markEdited()
        if (_loading || _mirroring || !presenter || !presenter.levelsShared())
            return
        _mirroring = true
        to.warning = from.warning
        to.critical = from.critical
        _mirroring = false
    }
    function warn(text) {
        var host = typeof flyoutFog !== "undefined" && flyoutFog ? flyoutFog : panel
        warningBox = messageComponent.createObject(host, {
            title: qsTr("WARNING") + Presentation.translationToken,
            text: text,
            buttonModel: [{ name: qsTr("OK") + Presentation.translationToken, ActivePath: true }]
        })
    }
    // Writes the edits unless the presenter's rule refuses the levels; the
    // four levels go together, so that no order of writing them matters.
    function save() {
        var levels = [topSliders.warning, topSliders.critical, phaseSliders.warning, phaseSliders.critical]
        var refusal = presenter.thresholdsRefusal(levels[0], levels[1], levels[2], levels[3])
        if (refusal !== "") {
            warn(refusal)
            return false
        }
        presenter.topMeter = topCombo.currentIndex
        presenter.phaseMeter = phaseCombo.currentIndex
        if (!presenter.saveThresholds(levels[0], levels[1], levels[2], levels[3])) {
            warn(presenter.thresholdsRefusal(levels[0], levels[1], levels[2], levels[3]))
            return false
        }
        edited = false
        return true
    }

    title: qsTr("BAR CONTROL SETUP") + Presentation.translationToken
    onResetPanel: {
        if (topSection) {
            topSection.expanded = false
            phaseSection.expanded = false
        }
        load()
    }
    Component.onCompleted: load()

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
                id: topSection
                objectName: "topSection"
                title: qsTr("Upper Meter") + Presentation.translationToken
                ComboBox {
                    id: topCombo
                    objectName: "topCombo"
                    width: parent.width
                    onCurrentIndexChanged: panel.markEdited()
                }
                ThresholdSliders {
                    id: topSliders
                    objectName: "topSliders"
                    onEdited: panel.mirror(topSliders, phaseSliders)
                }
            }
            SetupSection {
                id: phaseSection
                objectName: "phaseSection"
                title: qsTr("Phase Meter") + Presentation.translationToken
                ComboBox {
                    id: phaseCombo
                    objectName: "phaseCombo"
                    width: parent.width
                    onCurrentIndexChanged: panel.markEdited()
                }
                ThresholdSliders {
                    id: phaseSliders
                    objectName: "phaseSliders"
                    onEdited: panel.mirror(phaseSliders, topSliders)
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
