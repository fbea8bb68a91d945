import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0

// The sequential event test: every event of the unit in turn, each held
// for the chosen time, with pause, stepping and the progress so far.
Item {
    id: panel

    property var service: Presentation.service
    // -1 while no test runs (or no presenter is set).
    readonly property int activeItem: service ? service.activeItem : -1
    readonly property bool sequentialActive: activeItem === 1
    readonly property bool batchActive: activeItem === 0
    property var textSkin: Skin.body.text

    function startTest() {
        service.activeItem = 1
        service.startSequentialTest()
    }
    function stopTest() {
        service.activeItem = -1
        service.stopSequentialTest()
    }

    implicitWidth: 800
    implicitHeight: 480
    anchors.fill: parent ? parent : undefined

    Column {
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 10
        spacing: 12

        TextCustom {
            text: qsTr("Event Hold Time")
            color: panel.textSkin.fontColor
            font.pixelSize: panel.textSkin.fontSize
        }
        // The value shows above the handle, the ends ("1 sec", "60 sec")
        // below the buttons.
        SliderControl {
            id: holdTime
            objectName: "holdTimeSlider"
            width: Math.min(parent.width, 500)
            minimum: 1
            maximum: 60
            step: 1
            // The left end's text takes the left unit, the right end's the right one.
            measurementUnitLeft: " " + qsTr("sec")
            measurementUnitRight: qsTr("sec")
            showMeasurementUnits: true
            showMinMaxValues: true
            showMinMax: false
            toolTipAlwaysVisible: true
            enabled: !panel.sequentialActive
            opacity: enabled ? 1 : 0.5
            onValueChanged: {
                if (panel.service && Math.round(value) !== panel.service.eventHoldTime)
                    panel.service.eventHoldTime = Math.round(value)
            }
        }
        Binding {
            target: holdTime
            property: "value"
            value: panel.service ? panel.service.eventHoldTime : holdTime.minimum
        }
        TextCustom {
            text: qsTr("Estimated Time to Completion")
            color: panel.textSkin.fontColor
            font.pixelSize: panel.textSkin.fontSize
        }
        TextCustom {
            objectName: "timeRemaining"
            text: panel.service ? panel.service.testTimeRemaining : ""
            color: panel.textSkin.fontColor
            font.pixelSize: panel.textSkin.fontSize
        }
        Repeater {
            model: [
                { label: qsTr("Number of Events Remaining: "), value: "numberOfEventsRemaining" },
                { label: qsTr("Component: "), value: "activeComponent" },
                { label: qsTr("Event: "), value: "activeEvent" },
                { label: qsTr("Status: "), value: "testStatus" }
            ]
            TextCustom {
                objectName: modelData.value
                text: modelData.label + (panel.service ? panel.service[modelData.value] : "")
                color: panel.textSkin.fontColor
                font.pixelSize: panel.textSkin.fontSize
            }
        }
    }

    // One row of equal buttons across the panel.
    Row {
        id: buttons
        readonly property real buttonWidth: (width - 3 * spacing) / 4
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        spacing: 10

        PanelButton {
            objectName: "previousButton"
            width: buttons.buttonWidth
            text: qsTr("Previous")
            enabled: panel.sequentialActive && panel.service.prevAllowed
            onClicked: panel.service.adjustSequentialTest(-1)
        }
        PanelButton {
            objectName: "nextButton"
            width: buttons.buttonWidth
            text: qsTr("Next")
            enabled: panel.sequentialActive && panel.service.nextAllowed
            onClicked: panel.service.adjustSequentialTest(1)
        }
        PanelButton {
            objectName: "pauseButton"
            width: buttons.buttonWidth
            text: panel.sequentialActive && panel.service.testPaused ? qsTr("Resume Test") : qsTr("Pause Test")
            enabled: panel.sequentialActive
            onClicked: panel.service.testPaused = !panel.service.testPaused
        }
        PanelButton {
            objectName: "startButton"
            width: buttons.buttonWidth
            skin: Skin.body.activePanelButton
            text: panel.sequentialActive ? qsTr("Stop Test") : qsTr("Start Test")
            enabled: !panel.batchActive
            onClicked: panel.sequentialActive ? panel.stopTest() : panel.startTest()
        }
    }
}
