import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The end-of-discharge break points: a voltage and a run time each. The
// fields show plain integers, so that "Save" reads back what is shown.
BasePanel {
    id: panel

    property var presenter: Presentation.batterySettings
    property bool edited: false
    property int pointCount: 0
    readonly property alias rows: rowRepeater
    readonly property alias cancelButton: cancelButton
    readonly property alias saveButton: saveButton

    function rebuild() {
        pointCount = 0
        pointCount = presenter ? presenter.breakerPointsCount : 0
        edited = false
    }
    function voltageField(i) {
        var row = rowRepeater.itemAt(i)
        return row ? row.voltageField : null
    }
    function runTimeField(i) {
        var row = rowRepeater.itemAt(i)
        return row ? row.runTimeField : null
    }
    // A field holds a whole number; an emptied one holds nothing to save.
    function isInteger(text) {
        return /^[+-]?[0-9]+$/.test(text)
    }
    // Every field of every row holds a whole number.
    function allValid() {
        for (var i = 0; i < rowRepeater.count; ++i) {
            var row = rowRepeater.itemAt(i)
            if (!row || !row.voltageField.isValid || !row.runTimeField.isValid)
                return false
        }
        return true
    }
    function save() {
        if (!presenter || !allValid())
            return
        for (var i = 0; i < rowRepeater.count; ++i) {
            var row = rowRepeater.itemAt(i)
            presenter.setVoltageForBreakerPoint(i, parseInt(row.voltageField.text, 10))
            presenter.setRunTimeForBreakerPoint(i, parseInt(row.runTimeField.text, 10))
        }
        edited = false
    }

    title: qsTr("end of discharge break points") + Presentation.translationToken

    onResetPanel: rebuild()

    Row {
        id: header
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: Skin.body.panel.padding
        Repeater {
            model: [{ text: qsTr("Description"), width: 110 }, { text: qsTr("Voltage(VDC)"), width: 100 },
                    { text: qsTr("Run Time(Minutes)"), width: 140 }]
            BodyText {
                width: modelData.width
                font.pixelSize: 13
                elide: Text.ElideRight
                text: modelData.text + Presentation.translationToken
            }
        }
    }

    Flickable {
        id: flickable
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        anchors.margins: Skin.body.panel.padding
        contentHeight: rowColumn.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: rowColumn
            Repeater {
                id: rowRepeater
                model: panel.pointCount
                // Each run time leads on to the next row's voltage.
                onItemAdded: {
                    var previous = index > 0 ? itemAt(index - 1) : null
                    if (previous)
                        previous.runTimeField.nextField = item.voltageField
                    var next = itemAt(index + 1)
                    if (next)
                        item.runTimeField.nextField = next.voltageField
                }
                Row {
                    id: pointRow
                    readonly property alias voltageField: voltage
                    readonly property alias runTimeField: runTime
                    readonly property string label: qsTr("Break Point %1").arg(index + 1) + Presentation.translationToken
                    property bool ready: false
                    height: 40
                    Component.onCompleted: {
                        if (panel.presenter) {
                            voltage.text = String(panel.presenter.getVoltageForBreakerPoint(index))
                            runTime.text = String(panel.presenter.getRunTimeForBreakerPoint(index))
                        }
                        ready = true
                    }
                    BodyText {
                        width: 110
                        anchors.verticalCenter: parent.verticalCenter
                        text: pointRow.label
                    }
                    LineEdit {
                        id: voltage
                        objectName: "voltage" + index
                        width: 90
                        anchors.verticalCenter: parent.verticalCenter
                        type: "int"
                        title: pointRow.label
                        caption: qsTr("Voltage (VDC)") + Presentation.translationToken
                        nextField: runTime
                        isValid: panel.isInteger(text)
                        onTextChanged: if (pointRow.ready) panel.edited = true
                    }
                    Item { width: 10; height: 1 }
                    LineEdit {
                        id: runTime
                        objectName: "runTime" + index
                        width: 90
                        anchors.verticalCenter: parent.verticalCenter
                        type: "int"
                        title: pointRow.label
                        caption: qsTr("Run Time (Minutes)") + Presentation.translationToken
                        isValid: panel.isInteger(text)
                        onTextChanged: if (pointRow.ready) panel.edited = true
                    }
                }
            }
        }
    }

    Row {
        id: footer
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Skin.body.panel.padding
        spacing: 10

        PanelButton {
            id: cancelButton
            objectName: "cancelButton"
            width: 70
            text: qsTr("Cancel") + Presentation.translationToken
            enabled: panel.edited
            onClicked: panel.rebuild()
        }
        PanelButton {
            id: saveButton
            objectName: "saveButton"
            width: 70
            skin: Skin.body.activePanelButton
            text: qsTr("Save") + Presentation.translationToken
            enabled: panel.edited && panel.allValid()
            onClicked: panel.save()
        }
    }
}
