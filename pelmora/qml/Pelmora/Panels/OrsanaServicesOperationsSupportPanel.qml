import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// Whom to call: the local service's name and contact information.
BasePanel {
    id: panel

    property var presenter: Presentation.orsanaServicesOperations
    readonly property alias lines: lineRepeater

    title: qsTr("SUPPORT") + Presentation.translationToken

    Column {
        anchors.fill: parent
        anchors.margins: Skin.body.panel.padding

        Repeater {
            id: lineRepeater
            model: panel.presenter ? panel.presenter.support : []
            Item {
                width: parent.width
                height: 2 * supportText.implicitHeight
                BodyText {
                    id: supportText
                    x: 10
                    width: parent.width - 10
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData
                }
            }
        }
    }
}
