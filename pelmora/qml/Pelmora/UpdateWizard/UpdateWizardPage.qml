import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// A page of the update wizard: a title, its content and a row of buttons
// at the bottom right (Previous, Cancel, Next, each shown on request).
Item {
    id: page

    property Item panel: null
    readonly property var presenter: panel ? panel.presenter : null
    property string pageTitle
    property bool previousVisible: true
    property bool cancelVisible: true
    property bool nextVisible: true
    property bool nextEnabled: true
    property string nextText: qsTr("Next") + Presentation.translationToken
    property bool nextActive: false
    default property alias content: contentArea.data

    signal nextClicked()

    // The presenter's boards as a script array: a Repeater makes no items
    // for the list of numbers the presenter returns.
    function boardList() {
        return presenter ? Array.from(presenter.getBoardList()) : []
    }

    anchors.fill: parent
    anchors.margins: 10

    BodyText {
        id: heading
        objectName: "pageTitle"
        text: page.pageTitle
        font.pixelSize: Skin.body.bodyText.fontSize + 5
    }
    Item {
        id: contentArea
        anchors.top: heading.bottom
        anchors.topMargin: 10
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: buttons.top
        anchors.bottomMargin: 10
    }
    Row {
        id: buttons
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        spacing: 10
        PanelButton {
            objectName: "previousButton"
            width: 100
            visible: page.previousVisible
            text: qsTr("Previous") + Presentation.translationToken
            onClicked: if (page.panel) page.panel.back()
        }
        PanelButton {
            objectName: "cancelButton"
            width: 100
            visible: page.cancelVisible
            text: qsTr("Cancel") + Presentation.translationToken
            onClicked: if (page.panel) page.panel.cancel()
        }
        PanelButton {
            objectName: "nextButton"
            width: 100
            visible: page.nextVisible
            enabled: page.nextEnabled
            skin: page.nextActive ? Skin.body.activePanelButton : Skin.body.panelButton
            text: page.nextText
            onClicked: page.nextClicked()
        }
    }
}
