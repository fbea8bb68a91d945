import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// Site, tag, service dates and the support contacts; the dates and the
// site's rows are left out while empty, the contact blocks never are.
BasePanel {
    id: panel

    property var presenter: Presentation.technicalSupport
    readonly property var supportSkin: Skin.body.technicalSupport
    readonly property alias flickable: flick

    title: qsTr("TECHNICAL SUPPORT") + Presentation.translationToken

    component ValueRow: Row {
        property string label
        property string value
        visible: value !== ""
        spacing: 10
        TextCustom {
            id: labelText
            text: parent.label
            color: panel.supportSkin.fontColor
            font.pixelSize: panel.supportSkin.headerFontSize
            font.bold: true
        }
        TextCustom {
            anchors.baseline: labelText.baseline
            text: parent.value
            color: panel.supportSkin.fontColor
            font.pixelSize: panel.supportSkin.fontSize
        }
    }
    component ContactBlock: Column {
        property string heading
        property string value
        width: parent.width
        TextCustom {
            width: parent.width
            text: parent.heading
            wrapMode: Text.Wrap
            color: panel.supportSkin.fontColor
            font.pixelSize: panel.supportSkin.headerFontSize
            font.bold: true
        }
        TextCustom {
            width: parent.width
            text: parent.value
            wrapMode: Text.Wrap
            color: panel.supportSkin.fontColor
            font.pixelSize: panel.supportSkin.fontSize
        }
    }

    Flickable {
        id: flick
        objectName: "supportFlickable"
        anchors { fill: parent; leftMargin: 20; rightMargin: 20; topMargin: Skin.body.panel.padding }
        contentHeight: column.height
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height
        clip: true

        Column {
            id: column
            width: flick.width
            spacing: 5
            readonly property var p: panel.presenter
            ValueRow { objectName: "siteRow"; label: qsTr("Site") + Presentation.translationToken; value: column.p ? column.p.site : "" }
            ValueRow { objectName: "tagRow"; label: qsTr("Tag") + Presentation.translationToken; value: column.p ? column.p.tag : "" }
            ValueRow {
                objectName: "nextServiceRow"
                label: qsTr("Next Service Date") + Presentation.translationToken
                value: column.p ? column.p.nextServiceDate : ""
            }
            ValueRow {
                objectName: "warrantyRow"
                label: qsTr("Warranty Expiration Date") + Presentation.translationToken
                value: column.p ? column.p.warrantyExpirationDate : ""
            }
            ContactBlock {
                objectName: "webSiteBlock"
                heading: qsTr("Web Site") + Presentation.translationToken
                value: column.p ? column.p.webSiteContactInformation : ""
            }
            ContactBlock {
                objectName: "monitoringBlock"
                heading: qsTr("Monitoring") + Presentation.translationToken
                value: column.p ? column.p.monitoringContactInformation : ""
            }
            ContactBlock {
                objectName: "localBlock"
                heading: column.p ? column.p.localDivisionName : ""
                value: column.p ? column.p.localContactInformation : ""
            }
            ContactBlock {
                objectName: "remoteServiceBlock"
                heading: column.p ? column.p.localOrsanaDivisionName : ""
                value: column.p ? column.p.localOrsanaContactInformation : ""
            }
        }
    }
    ScrollBar {
        flickable: flick
        anchors { top: flick.top; bottom: flick.bottom; right: parent.right }
    }
}
