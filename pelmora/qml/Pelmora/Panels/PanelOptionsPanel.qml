import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The right side of the layout editor: how it works, and in edit mode the
// content types to place; the types the edited view shows already are
// used up.
BasePanel {
    id: panel

    property int selectedPanelType: -1
    property var editedPositions: []

    function updateEditPanels(positions) {
        editedPositions = positions ? positions.slice() : []
        selectedPanelType = -1
    }
    function isUsed(id) {
        return editedPositions.indexOf(String(id + 1)) >= 0
    }
    function choose(id) {
        if (!isUsed(id))
            selectedPanelType = id
    }

    title: qsTr("PANEL OPTIONS") + Presentation.translationToken
    onResetPanel: selectedPanelType = -1

    TextCustom {
        id: instructions
        objectName: "instructions"
        x: 10
        y: 10
        width: parent.width - 20
        wrapMode: Text.WordWrap
        color: Skin.body.text.fontColor
        font.pixelSize: Skin.body.text.fontSize
        font.family: Skin.body.text.fontName
        text: (panel.editMode
               ? qsTr("1. Tap to select a content type below.\n2. Tap a numbered box to the left to select desired location to display the panel.")
               : qsTr("Here you can create and save a customized panel layout of your home screen. This feature allows you to specify to see information available that is most relevant for to you. To get started, select the 'New' button in the left panel to create a new saved view. To edit an existing view, select the view from the list in the left panel and select the 'Edit' button."))
              + Presentation.translationToken
    }
    GridView {
        id: types
        objectName: "contentTypes"
        visible: panel.editMode
        anchors.top: instructions.bottom
        anchors.topMargin: 10
        anchors.bottom: parent.bottom
        x: 10
        width: parent.width - 20
        cellWidth: width / 2
        cellHeight: 48
        clip: true
        model: ContentManager.contentModel
        delegate: PanelButton {
            objectName: "type" + model.id
            width: types.cellWidth - 6
            height: types.cellHeight - 6
            text: model.name
            enabled: !panel.isUsed(model.id)
            useDisabledColor: true
            backgroundColor: panel.selectedPanelType === model.id ? Skin.body.panelButton.selectedColor
                                                                 : Skin.body.panelButton.color
            onClicked: panel.choose(model.id)
        }
    }
}
