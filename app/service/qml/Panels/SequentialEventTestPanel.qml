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
        // The minimum and maximum labels hang below the slider.
        Item {
            width: parent.width
            height: holdTime.height + 16

            SliderControl {
                id: holdTime
                objectName: "holdTimeSlider"
                width: Math.min(parent.width, 500)
                height: skin.height
                minimum: 1
                maximum: 60
                step: 1
                measurementUnitRight: qsTr(" sec")
                showMeasurementUnits: true
                enabled: !panel.sequentialActive
                opacity: enabled ? 1 : 0.5
                onValueChanged: {
                    if (panel.service && Math.round(value) !== panel.service.eventHoldTime)
                        panel.service.eventHoldTime = Math.round(value)
                }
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

    Row {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        spacing: 10

        PanelButton {
            objectName: "previousButton"
            text: qsTr("Previous")
            enabled: panel.sequentialActive && panel.service.prevAllowed
            onClicked: panel.service.adjustSequentialTest(-1)
        }
        PanelButton {
            objectName: "nextButton"
            text: qsTr("Next")
            enabled: panel.sequentialActive && panel.service.nextAllowed
            onClicked: panel.service.adjustSequentialTest(1)
        }
    }
    Row {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        spacing: 10

        PanelButton {
            objectName: "pauseButton"
            text: panel.sequentialActive && panel.service.testPaused ? qsTr("Resume Test") : qsTr("Pause Test")
            enabled: panel.sequentialActive
            onClicked: panel.service.testPaused = !panel.service.testPaused
        }
        PanelButton {
            objectName: "startButton"
            skin: Skin.body.activePanelButton
            text: panel.sequentialActive ? qsTr("Stop Test") : qsTr("Start Test")
            enabled: !panel.batchActive
            onClicked: panel.sequentialActive ? panel.stopTest() : panel.startTest()
        }
    }
}
