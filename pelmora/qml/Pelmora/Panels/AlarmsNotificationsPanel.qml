import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// How the unit announces alarms: five settings of the alarm list presenter
// in a property browser. Edits stay in the panel until "Save".
BasePanel {
    id: panel

    property var presenter: Presentation.alarmListPanel
    // Pending values by field id.
    property var changes: ({})
    readonly property bool edited: Object.keys(changes).length > 0
    readonly property alias browser: browser

    // A switch shows "Yes" on its left side: 0 is yes.
    function yesNo(on) {
        return on ? 0 : 1
    }
    function rows() {
        var p = presenter
        if (!p)
            return []
        var yesNoTexts = [qsTr("Yes"), qsTr("No")]
        return [
            { fieldId: "0", name: qsTr("Notification Type"), type: "combo",
              values: [qsTr("Alarm"), qsTr("Warning"), qsTr("Message")], "default": p.notification },
            { fieldId: "1", name: qsTr("Activate Buzzer"), type: "switch", values: yesNoTexts,
              "default": yesNo(p.activateBuzzer) },
            { fieldId: "2", name: qsTr("Activation Delay Time"), type: "text", regEx: "[0-9]+",
              "default": String(p.activationDelayTime) },
            { fieldId: "3", name: qsTr("Latching"), type: "switch", values: yesNoTexts,
              "default": yesNo(p.latching) },
            { fieldId: "4", name: qsTr("Rotate When Active"), type: "switch", values: yesNoTexts,
              "default": yesNo(p.rotate) }
        ]
    }
    function rebuild() {
        changes = ({})
        browser.model = rows()
    }
    function change(fieldId, value) {
        var next = {}
        for (var key in changes)
            next[key] = changes[key]
        next[fieldId] = value
        changes = next
    }
    function save() {
        var p = presenter
        if (!p)
            return
        var c = changes
        if (c["0"] !== undefined)
            p.notification = Number(c["0"])
        if (c["1"] !== undefined)
            p.activateBuzzer = Number(c["1"]) === 0
        if (c["2"] !== undefined)
            p.activationDelayTime = parseInt(c["2"], 10)
        if (c["3"] !== undefined)
            p.latching = Number(c["3"]) === 0
        if (c["4"] !== undefined)
            p.rotate = Number(c["4"]) === 0
        rebuild()
    }

    title: qsTr("NOTIFICATION") + Presentation.translationToken
    onResetPanel: rebuild()

    Connections {
        target: panel.presenter
        function onSelectedAlarmChanged() { panel.rebuild() }
    }
    Connections {
        target: Presentation
        function onTranslationTokenChanged() { panel.rebuild() }
    }

    PropertyBrowser {
        id: browser
        objectName: "notificationBrowser"
        anchors.fill: parent
        anchors.margins: 10
        anchors.bottomMargin: buttons.height + 20
        propertyColumnWidth: width / 2
        headerModel: [qsTr("Parameter") + Presentation.translationToken, qsTr("Value") + Presentation.translationToken]
        delegate: PropertyEditor {
            onPropertyValueChanged: panel.change(fieldId, value)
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
            onClicked: panel.rebuild()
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
