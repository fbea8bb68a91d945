import QtQuick 2.0
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import App 1.0

// Step three: where the switched neutral sits and, with selectable
// phasing, the phase of each pole.
Item {
    id: page

    property var panel: null
    readonly property int poles: panel ? panel.selectedPole : 0
    readonly property int neutral: panel ? panel.neutralLocation : 0
    readonly property bool neutralChoice: panel !== null && panel.fourPole && poles > 1
    readonly property bool selectablePhasing: Presentation.statusPresenter.selectablePolePhasing()
    readonly property int poleBoxes: Math.max(0, neutral !== ConfigureUnitPresenter.NeutralNone || poles === 4 ? poles - 1
                                                                                                         : poles)
    // The neutral's options, without "none" for a four-pole breaker.
    readonly property var neutralOptions: {
        var options = Presentation.configureUnit.optionsForSetting(ConfigureUnitPresenter.NeutralLocation)
        return poles === 4 ? options.slice(1) : options
    }

    Text {
        id: heading
        textFormat: Text.PlainText
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("POLE SELECTION") + Presentation.translationToken
        color: Skin.body.text.fontColor
        font.pixelSize: 24
        font.family: Skin.header.defaultFontName
    }
    Row {
        id: neutralRow
        anchors.top: heading.bottom
        anchors.topMargin: 10
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 10
        visible: page.neutralChoice
        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: Presentation.configureUnit.settingLabel(ConfigureUnitPresenter.NeutralLocation)
            color: Skin.body.text.fontColor
            font.pixelSize: Skin.body.text.fontSize
        }
        ComboBox {
            objectName: "neutralCombo"
            width: 200
            model: page.neutralOptions
            currentIndex: page.poles === 4 ? page.neutral - 1 : page.neutral
            onCurrentIndexChanged: {
                var location = page.poles === 4 ? currentIndex + 1 : currentIndex
                if (page.panel && currentIndex >= 0 && location !== page.panel.neutralLocation)
                    page.panel.neutralLocationUpdated(location)
            }
        }
    }
    Text {
        id: loadSide
        textFormat: Text.PlainText
        anchors.top: neutralRow.bottom
        anchors.topMargin: 10
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("Load side of breaker") + Presentation.translationToken
        color: Skin.body.text.fontColor
        font.pixelSize: 35
    }
    Row {
        id: boxes
        objectName: "poleBoxes"
        anchors.top: loadSide.bottom
        anchors.topMargin: 10
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 10
        NeutralBox {
            objectName: "neutralLeft"
            visible: page.neutral === ConfigureUnitPresenter.NeutralLeft
        }
        Repeater {
            model: page.poleBoxes
            Rectangle {
                id: poleBox
                readonly property int poleIndex: index
                objectName: "pole_" + (index + 1)
                width: 135
                height: 195
                radius: 4
                color: Skin.body.panelButton.color
                border.width: 1
                border.color: Skin.body.panelButton.borderColor
                Column {
                    anchors.centerIn: parent
                    spacing: 6
                    Text {
                        textFormat: Text.PlainText
                        text: qsTr("Pole %1").arg(index + 1) + Presentation.translationToken
                        color: Skin.body.text.fontColor
                        font.pixelSize: Skin.body.text.fontSize
                    }
                    Text {
                        textFormat: Text.PlainText
                        visible: page.selectablePhasing
                        text: qsTr("Phase") + Presentation.translationToken
                        color: Skin.body.text.fontColor
                        font.pixelSize: Skin.body.text.fontSize
                    }
                    Repeater {
                        model: page.selectablePhasing ? ["A", "B", "C"] : []
                        RadioButton {
                            objectName: "phase_" + modelData
                            text: modelData
                            checked: page.panel.polePhase[poleBox.poleIndex] === index
                            onClicked: page.panel.polePhaseUpdated(poleBox.poleIndex, index)
                        }
                    }
                }
            }
        }
        NeutralBox {
            objectName: "neutralRight"
            visible: page.neutral === ConfigureUnitPresenter.NeutralRight
        }
    }
    Text {
        textFormat: Text.PlainText
        anchors.top: boxes.bottom
        anchors.topMargin: 10
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("Line side of breaker") + Presentation.translationToken
        color: Skin.body.text.fontColor
        font.pixelSize: 35
    }
    WizardButtons {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        onCancelClicked: page.panel.leave()
        onPreviousClicked: page.panel.back()
        onNextClicked: page.panel.next()
    }
}
