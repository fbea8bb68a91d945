import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The commands of the unit: inverter on and off, fault reset, status rows
// and set-up rows. Members beyond the interface (inverter control, fault,
// statuses, set-ups, silence) are read where the presenter offers them;
// a missing one counts as false or empty. The buttons only signal: the
// screen asks and commands.
BasePanel {
    id: panel

    property var presenter: Presentation.unitOperations
    readonly property bool supportsInverterControl: presenter ? presenter.supportsInverterControl === true : false
    readonly property bool isFault: presenter ? presenter.isFault === true : false
    readonly property var statuses: presenter && presenter.operationStatuses ? presenter.operationStatuses : []
    readonly property var setups: presenter && presenter.operationSetups ? presenter.operationSetups : []
    // The widest button seen so far, so that the buttons line up.
    property real buttonWidth: 60
    readonly property real rowHeight: 35

    signal inverterOnClicked()
    signal inverterOffClicked()
    signal resetFaultClicked()
    signal setupClicked(var entry)

    function silence() {
        if (presenter && typeof presenter.silence === "function")
            presenter.silence()
    }
    function seeButton(implicitWidth) {
        if (implicitWidth > buttonWidth)
            buttonWidth = implicitWidth
    }

    title: qsTr("UNIT OPERATIONS") + Presentation.translationToken
    subHeaderComponent: Component {
        PanelButton {
            objectName: "silenceButton"
            height: Skin.body.panel.header.buttonSize
            text: qsTr("Silence") + Presentation.translationToken
            onClicked: panel.silence()
        }
    }

    Flickable {
        anchors.fill: parent
        anchors.margins: Skin.body.panel.padding
        contentHeight: rows.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: rows
            width: parent.width
            spacing: 10

            Item {
                objectName: "inverterOnRow"
                width: rows.width
                height: panel.rowHeight
                visible: panel.supportsInverterControl
                TextCustom {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Inverter On") + Presentation.translationToken
                    color: Skin.body.text.fontColor
                    font.pixelSize: Skin.body.text.fontSize
                    font.family: Skin.body.text.fontName
                }
                PanelButton {
                    objectName: "inverterOnButton"
                    anchors.right: parent.right
                    width: panel.buttonWidth
                    height: parent.height
                    text: qsTr("On") + Presentation.translationToken
                    onImplicitWidthChanged: panel.seeButton(implicitWidth)
                    Component.onCompleted: panel.seeButton(implicitWidth)
                    onClicked: panel.inverterOnClicked()
                }
            }
            Item {
                objectName: "inverterOffRow"
                width: rows.width
                height: panel.rowHeight
                visible: panel.supportsInverterControl
                TextCustom {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Inverter Off") + Presentation.translationToken
                    color: Skin.body.text.fontColor
                    font.pixelSize: Skin.body.text.fontSize
                    font.family: Skin.body.text.fontName
                }
                PanelButton {
                    objectName: "inverterOffButton"
                    anchors.right: parent.right
                    width: panel.buttonWidth
                    height: parent.height
                    text: qsTr("Off") + Presentation.translationToken
                    onImplicitWidthChanged: panel.seeButton(implicitWidth)
                    Component.onCompleted: panel.seeButton(implicitWidth)
                    onClicked: panel.inverterOffClicked()
                }
            }
            Item {
                objectName: "resetFaultRow"
                width: rows.width
                height: panel.rowHeight
                TextCustom {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Reset Fault") + Presentation.translationToken
                    color: Skin.body.text.fontColor
                    font.pixelSize: Skin.body.text.fontSize
                    font.family: Skin.body.text.fontName
                }
                PanelButton {
                    id: resetButton
                    objectName: "resetFaultButton"
                    anchors.right: parent.right
                    width: panel.buttonWidth
                    height: parent.height
                    enabled: panel.isFault
                    text: qsTr("Reset") + Presentation.translationToken
                    // An active fault is hard to miss.
                    backgroundColor: enabled ? "yellow" : skin.color
                    textColor: enabled ? "black" : skin.fontColor
                    border.color: enabled ? "black" : skin.borderColor
                    onImplicitWidthChanged: panel.seeButton(implicitWidth)
                    Component.onCompleted: panel.seeButton(implicitWidth)
                    onClicked: panel.resetFaultClicked()
                }
            }
            Separator {
                objectName: "statusSeparator"
                width: rows.width
                isVertical: false
                visible: panel.statuses.length > 0
            }
            Repeater {
                model: panel.statuses
                delegate: Item {
                    objectName: "statusRow" + index
                    width: rows.width
                    height: panel.rowHeight
                    TextCustom {
                        objectName: "statusName"
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData[0]
                        color: Skin.body.text.fontColor
                        font.pixelSize: Skin.body.text.fontSize
                        font.family: Skin.body.text.fontName
                    }
                    TextCustom {
                        objectName: "statusValue"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData[1]
                        color: Skin.body.text.fontColor
                        font.pixelSize: Skin.body.text.fontSize
                        font.family: Skin.body.text.fontName
                    }
                }
            }
            Separator {
                objectName: "setupSeparator"
                width: rows.width
                isVertical: false
                visible: panel.setups.length > 0
            }
            Repeater {
                model: panel.setups
                delegate: Item {
                    objectName: "setupRow" + index
                    width: rows.width
                    height: panel.rowHeight
                    TextCustom {
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData.name
                        color: Skin.body.text.fontColor
                        font.pixelSize: Skin.body.text.fontSize
                        font.family: Skin.body.text.fontName
                    }
                    PanelButton {
                        objectName: "setupButton"
                        anchors.right: parent.right
                        width: panel.buttonWidth
                        height: parent.height
                        text: qsTr("Setup") + Presentation.translationToken
                        onImplicitWidthChanged: panel.seeButton(implicitWidth)
                        Component.onCompleted: panel.seeButton(implicitWidth)
                        onClicked: panel.setupClicked(panel.setups[index])
                    }
                }
            }
        }
    }
}
