import QtQuick 2.0
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import "BreakerMath.js" as BreakerMath

// Step two: where the new breaker goes, on which panel board; in auto-fill
// mode every free slot that can take it. A panel with no free position for
// the chosen size says so.
Item {
    id: page

    property var panel: null
    readonly property var status: Presentation.statusPresenter
    readonly property Item scene: sceneLoader.item
    readonly property bool sfm: BreakerMath.isSfm(status.selectedBoard)
    readonly property int poles: panel ? Math.max(1, panel.selectedPole) : 1
    // Whether the board has a free position for the chosen size; checked
    // whenever the scene is built.
    property bool positionFree: true

    function findFreePosition() {
        for (var slot = 1; slot <= status.numPanelPoles(); ++slot) {
            if (status.isSlotAvailable(slot, poles))
                return true
        }
        return false
    }

    // Subfeed breakers have a fixed pole count.
    onPanelChanged: {
        if (panel && BreakerMath.isSfm(status.selectedBoard))
            panel.selectedPole = 1
    }

    Panel {
        id: positionPanel
        objectName: "positionPanel"
        title: qsTr("SELECT BREAKER POSITION") + Presentation.translationToken
        system: true
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: buttons.top
        anchors.bottomMargin: 10
        width: parent.width * 0.6

        Flickable {
            id: flick
            anchors.fill: parent
            contentWidth: width
            contentHeight: content.height
            flickableDirection: Flickable.VerticalFlick
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Column {
                id: content
                width: flick.width
                spacing: 10
                Text {
                    objectName: "noPositionText"
                    textFormat: Text.PlainText
                    width: flick.width
                    visible: !page.positionFree
                    wrapMode: Text.Wrap
                    color: "red"
                    font.pixelSize: Skin.body.text.fontSize
                    text: (page.sfm ? qsTr("No free position on this board for a subfeed.")
                                    : qsTr("No free position on this panel for a %1-pole breaker.").arg(page.poles))
                          + Presentation.translationToken
                }
                Row {
                    spacing: 20
                    ComboBox {
                        id: boardCombo
                        objectName: "boardCombo"
                        width: 200
                        model: page.status.groups
                        currentIndex: page.status.selectedGroup
                        onCurrentIndexChanged: {
                            if (currentIndex < 0 || currentIndex === page.status.selectedGroup)
                                return
                            page.status.isBreakerWizardActive = true
                            page.status.selectedGroup = currentIndex
                        }
                    }
                    CheckBox {
                        objectName: "autoFill"
                        text: qsTr("autoFill Mode") + Presentation.translationToken
                        checked: page.scene ? page.scene.fillSelected : false
                        onClicked: if (page.scene) page.scene.fillSelected = checked
                    }
                }
                Loader {
                    id: sceneLoader
                    objectName: "sceneLoader"
                    source: "qrc:/App/OneLine/PanelOneLine.qml"
                    onLoaded: {
                        item.invertSelectable = true
                        item.numberOfPolesSelected = Qt.binding(function() {
                            return page.panel ? Math.max(1, page.panel.selectedPole) : 1
                        })
                        item.addBreakerSlot = page.panel ? page.panel.breakerID : 0
                        item.buildOneLine()
                    }
                }
            }
        }
    }
    CurrentLoadPanel {
        objectName: "currentLoad"
        anchors.left: positionPanel.right
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.top: parent.top
        height: positionPanel.height
        hideTotalLoadBar: true
        reducedHeight: true
    }
    Connections {
        target: page.scene
        function onSlotSelectedChanged() {
            if (page.panel)
                page.panel.breakerIDSelected(Math.max(0, page.scene.slotSelected))
        }
        function onFillListComplete() {
            page.positionFree = page.findFreePosition()
            if (page.panel)
                page.panel.autoFillListSelected(page.scene.fillSelected ? page.scene.fillSelectedList : [])
        }
    }
    Connections {
        target: page.status
        function onSelectedGroupChanged() {
            boardCombo.currentIndex = page.status.selectedGroup
            if (!page.panel)
                return
            page.panel.breakerIDSelected(0)
            page.panel.buildTrain()
        }
    }
    WizardButtons {
        id: buttons
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        previousEnabled: !page.sfm
        nextEnabled: page.panel && (page.panel.breakerID > 0 || page.panel.autoFillSelectedList.length > 0)
        onCancelClicked: page.panel.leave()
        onPreviousClicked: page.panel.back()
        onNextClicked: page.panel.next()
    }
}
