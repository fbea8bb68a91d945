import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// What the unit is (model, ratings, numbers) and the legal notices.
BasePanel {
    id: panel

    property var presenter: Presentation.about

    function textOf(value) {
        return value === undefined || value === null ? "" : String(value)
    }
    // The identification lines; a rating the unit does not know is left out.
    function lines() {
        // Read so that a language change builds the lines again.
        var token = Presentation.translationToken
        var p = presenter
        var list = [qsTr("Model: %1").arg(textOf(p ? p.model : ""))]
        var rating = textOf(p ? p.namePlateRating : "")
        if (rating !== "")
            list.push(qsTr("Name Plate Rating: %1 kVA").arg(rating))
        var capacity = textOf(p ? p.configuredCapacity : "")
        if (capacity !== "")
            list.push(qsTr("Configured Capacity: %1 kVA").arg(capacity))
        list.push(qsTr("Model Number: %1").arg(textOf(p ? p.modelNumber : "")))
        list.push(qsTr("Serial Number: %1").arg(textOf(p ? p.serialNumber : "")))
        return list
    }

    title: qsTr("ABOUT") + Presentation.translationToken

    Flickable {
        anchors.fill: parent
        contentHeight: column.height + 40
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            x: 20
            y: 20
            width: parent.width - 40
            spacing: 15

            Repeater {
                model: panel.lines()
                delegate: TextCustom {
                    objectName: "aboutLine" + index
                    width: column.width
                    wrapMode: Text.Wrap
                    text: modelData + Presentation.translationToken
                    color: Skin.body.text.fontColor
                    font.pixelSize: Skin.body.text.fontSize
                    font.family: Skin.body.text.fontName
                }
            }
            Separator { width: column.width; isVertical: false }
            TextCustom {
                width: column.width
                text: qsTr("Legal Notices:") + Presentation.translationToken
                color: Skin.body.text.fontColor
                font.pixelSize: Skin.body.text.fontSize
                font.family: Skin.body.text.fontName
            }
            TextCustom {
                objectName: "legalNotices"
                width: column.width
                // The program's own notice, with its line breaks.
                textFormat: Text.RichText
                wrapMode: Text.Wrap
                text: panel.textOf(panel.presenter ? panel.presenter.legalNotices : "")
                color: Skin.body.text.fontColor
                font.pixelSize: Skin.body.text.fontSize
                font.family: Skin.body.text.fontName
            }
            Separator { width: column.width; isVertical: false }
        }
    }
}
