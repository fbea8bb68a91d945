import QtQuick 2.0
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import App 1.0
import "BreakerMath.js" as BreakerMath

// Step four: the new breaker's settings. Nothing is stored until the board
// validates with the whole change; in auto-fill mode every listed slot
// gets the model breaker's values (its label excepted). A save that would
// take more than the new breakers (a large A side uninstalls its B side)
// asks first.
Item {
    id: page

    property var panel: null
    readonly property var status: Presentation.statusPresenter
    readonly property int board: status.selectedBoard
    readonly property bool sfm: BreakerMath.isSfm(board)
    readonly property bool autoFill: panel ? panel.autoFillSelected : false
    // Pending stored-form values by setting number.
    property var changeList: []
    property var messageBox: null

    // The breaker whose values the others copy in auto-fill mode.
    function modelSlot() {
        return !panel ? 0 : panel.autoFillSelected ? panel.autoFillSelectedList[0] : panel.breakerID
    }
    function poleCount() {
        return BreakerMath.isSfm(status.selectedBoard) ? 3 : (panel ? panel.selectedPole : 0)
    }
    // The stored form of an editor value.
    function nativeValue(setting, editorValue) {
        var v = status.valueForOption(setting, editorValue)
        return v === undefined || v === null || v === "" ? editorValue : v
    }
    function record(setting, value) {
        changeList = BreakerMath.recordChange(changeList, setting, value, status.settingValue(setting))
    }
    // A value of a setting the browser does not list.
    function put(setting, editorValue) {
        var list = changeList.slice()
        list[setting] = nativeValue(setting, editorValue)
        changeList = list
    }
    function baseSettings() {
        var list = BreakerMath.wizardSettings(board, panel.neutralLocation)
        if (panel.autoFillSelected)
            list = list.filter(function(s) { return s !== BreakerMath.S.BreakerLabel })
        return list
    }
    // Pole count, neutral, phases and, on a panel board, the CTs of a new
    // breaker at slot b.
    function putBreaker(b, phases) {
        var o = status.getBreakerSettingOffset(b)
        var poles = poleCount()
        var entries = BreakerMath.breakerEntries(o, poles, panel.neutralLocation, phases)
        // The pole count is stored as it is; the others are option indices.
        var list = changeList.slice()
        list[entries[0][0]] = poles
        changeList = list
        for (var i = 1; i < entries.length; ++i)
            put(entries[i][0], entries[i][1])
        if (!BreakerMath.isPbm(board))
            return
        for (var p = 1; p <= poles; ++p) {
            var c = Presentation.configureUnit.getDefaultCTModuleForBreaker(board, b, p, poles)
            var ctSetting = BreakerMath.S.BreakerCT1 + p - 1
            var v = Presentation.configureUnit.ctValueFromIndex(board, ctSetting, c)
            var list = changeList.slice()
            list[ctSetting + o] = v
            changeList = list
            put(BreakerMath.ctVoltageIndexSetting(c),
                BreakerMath.voltagePath(board, p, poles, panel.neutralLocation, phases))
        }
    }
    function prepare() {
        var model = modelSlot()
        if (!panel || model <= 0)
            return
        changeList = []
        var o = status.getBreakerSettingOffset(model)
        browser.settingsList = BreakerMath.offsetList(baseSettings(), o)
        putBreaker(model, panel.polePhase)
        if (panel.neutralLocation !== ConfigureUnitPresenter.NeutralNone) {
            browser.injectPropertyChange(BreakerMath.S.NeutralOverCurrentFaultEnabled + o, 1)
            browser.injectPropertyChange(BreakerMath.S.NeutralOverCurrentWarningEnabled + o, 1)
        }
    }
    // The model breaker's values on every other slot of the auto-fill list.
    function extendToFillList() {
        var o = status.getBreakerSettingOffset(modelSlot())
        var slots = panel.autoFillSelectedList
        for (var i = 1; i < slots.length; ++i) {
            var other = status.getBreakerSettingOffset(slots[i])
            changeList = BreakerMath.copyPending(changeList, BreakerMath.wizardSettings(board, panel.neutralLocation),
                                                 o, other)
            var phases = status.selectablePolePhasing() ? panel.polePhase : panel.phasesFor(slots[i])
            putBreaker(slots[i], phases)
        }
    }
    // A message of the wizard over the fog, where there is one.
    function openBox(text, buttons) {
        messageBox = boxComponent.createObject(typeof flyoutFog !== "undefined" ? flyoutFog : page, {
            title: qsTr("ADD BREAKER") + Presentation.translationToken, text: text, buttonModel: buttons })
    }
    function finish() {
        // Again after a Cancel: the values may have changed since.
        if (panel.autoFillSelected)
            extendToFillList()
        var question = status.saveQuestion(changeList)
        if (question !== "") {
            openBox(question, [{ name: qsTr("Cancel") + Presentation.translationToken, ActivePath: false },
                               { name: qsTr("Continue") + Presentation.translationToken, ActivePath: true,
                                 callback: function() { page.startSave() } }])
            return
        }
        startSave()
    }
    function startSave() {
        status.isBreakerWizardActive = false
        waitMessage.open(qsTr("Please Wait") + Presentation.translationToken,
            qsTr("Waiting for the validation of the settings to complete...") + Presentation.translationToken)
        saveTimer.restart()
    }
    function save() {
        if (status.validate(changeList)) {
            status.setSettingValues(changeList)
            browser.revert()
            waitMessage.close()
            status.saveComplete()
            changeList = []
            panel.done()
            return
        }
        waitMessage.close()
        var wizard = panel
        openBox(qsTr("Validation has failed.  Please review the changes made.") + Presentation.translationToken
                + "\n" + status.lastValidationResults(),
                [{ name: qsTr("OK") + Presentation.translationToken, ActivePath: true,
                   callback: function() { wizard.done() } }])
    }

    onPanelChanged: prepare()
    Connections {
        target: page.panel
        function onBreakerIDSelected() { page.prepare() }
        function onAutoFillListSelected() { page.prepare() }
    }
    Timer {
        id: saveTimer
        interval: 1
        onTriggered: page.save()
    }
    Component {
        id: boxComponent
        MessageBox {}
    }

    Text {
        id: heading
        textFormat: Text.PlainText
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("ADD BREAKER DETAILS") + Presentation.translationToken
        color: Skin.body.text.fontColor
        font.pixelSize: 24
        font.family: Skin.header.defaultFontName
    }
    SettingsBrowser {
        id: browser
        objectName: "settingsBrowser"
        anchors.top: heading.bottom
        anchors.topMargin: 10
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: buttons.top
        anchors.margins: 10
        settings: page.status
        propertyColumnWidth: width * 0.45
        headerModel: [qsTr("Property") + Presentation.translationToken, qsTr("Value") + Presentation.translationToken]
        onPropertyValueChanged: page.record(fieldId, value)
    }
    WizardButtons {
        id: buttons
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        nextText: qsTr("Done") + Presentation.translationToken
        nextEnabled: !browser.activeInvalid
        onCancelClicked: page.panel.leave()
        onPreviousClicked: page.panel.back()
        onNextClicked: page.finish()
    }

    // The wait message of the work above; it goes with this item.
    WaitMessage {
        id: waitMessage
    }
}
