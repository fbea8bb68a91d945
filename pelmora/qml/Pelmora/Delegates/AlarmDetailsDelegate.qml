import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// An alarm details row with "Details" and "Acknowledge" buttons in a
// right-aligned column; read-only, without grid lines.
TableDelegate {
    id: row

    property real buttonSpacing: 5
    // The buttons show when the row's "showComponentButton" role allows them.
    property bool componentButtonsVisible: rowModel && rowModel.showComponentButton !== undefined
                                           ? !!rowModel.showComponentButton : true
    property bool detailsButtonVisible: true
    property bool acknowledgeButtonVisible: true
    // Both buttons fit the row's height.
    readonly property real buttonHeight: Math.max(0, (rowHeight - 3 * buttonSpacing) / 2)

    signal detailsButtonClicked()
    signal acknowledgeButtonClicked()

    readonly: true
    gridLinesVisible: false
    fontPixelSize: skin.fontSize

    Column {
        objectName: "buttons"
        anchors.right: parent.right
        anchors.rightMargin: row.buttonSpacing
        anchors.verticalCenter: parent.verticalCenter
        spacing: row.buttonSpacing
        visible: row.componentButtonsVisible

        PanelButton {
            objectName: "detailsButton"
            height: row.buttonHeight
            visible: row.detailsButtonVisible
            text: qsTr("Details") + Presentation.translationToken
            onClicked: row.detailsButtonClicked()
        }
        PanelButton {
            objectName: "acknowledgeButton"
            height: row.buttonHeight
            visible: row.acknowledgeButtonVisible
            text: qsTr("Acknowledge") + Presentation.translationToken
            onClicked: row.acknowledgeButtonClicked()
        }
    }
}
