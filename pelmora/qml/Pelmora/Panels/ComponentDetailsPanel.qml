import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The details of the chosen component and, where the presenter allows, its
// comment: every edit is written to the presenter, and the field is read
// again whenever the details or the component change.
BasePanel {
    id: panel

    property var presenter: Presentation.components
    readonly property var sectionSizes: [160, 210]
    property bool _loading: false

    // A presenter with column widths of its own gets the panel's.
    function giveSectionSizes() {
        if (presenter && presenter.sectionSizes !== undefined)
            presenter.sectionSizes = sectionSizes
    }
    function loadComment() {
        _loading = true
        commentEdit.text = presenter && presenter.comment !== undefined ? presenter.comment : ""
        _loading = false
    }

    title: qsTr("COMPONENT DETAILS") + Presentation.translationToken
    onPresenterChanged: {
        giveSectionSizes()
        loadComment()
    }
    Component.onCompleted: {
        giveSectionSizes()
        loadComment()
    }

    Connections {
        target: panel.presenter ? panel.presenter.componentDetailsModel : null
        ignoreUnknownSignals: true
        function onDataChanged() { panel.loadComment() }
    }
    Connections {
        target: panel.presenter ? panel.presenter : null
        ignoreUnknownSignals: true
        function onCurrentComponentChanged() { panel.loadComment() }
    }

    Column {
        anchors.fill: parent
        anchors.margins: 5
        spacing: 5

        Flickable {
            id: flick
            width: parent.width
            height: parent.height - (comments.visible ? comments.height + parent.spacing : 0)
            contentWidth: details.width
            contentHeight: height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentWidth > width
            clip: true
            DetailsTable {
                id: details
                objectName: "detailsTable"
                width: Math.max(flick.width, panel.sectionSizes[0] + panel.sectionSizes[1])
                height: flick.height
                sectionSizes: panel.sectionSizes
                model: panel.presenter ? panel.presenter.componentDetailsModel : null
            }
        }
        Column {
            id: comments
            objectName: "comments"
            width: parent.width
            spacing: 5
            visible: panel.presenter ? panel.presenter.showComponentCommentsEdit === true : false
            TextCustom {
                text: qsTr("Comments") + Presentation.translationToken
                color: Skin.body.text.fontColor
                font.pixelSize: Skin.body.text.fontSize
                font.family: Skin.body.text.fontName
            }
            Rectangle {
                width: parent.width
                height: 100
                color: "transparent"
                border.width: 1
                border.color: Skin.body.text.fontColor
                TextEdit {
                    id: commentEdit
                    objectName: "commentEdit"
                    anchors.fill: parent
                    anchors.margins: 4
                    wrapMode: TextEdit.Wrap
                    color: Skin.body.text.fontColor
                    font.pixelSize: Skin.body.text.fontSize
                    font.family: Skin.body.text.fontName
                    onTextChanged: if (!panel._loading && panel.presenter) panel.presenter.comment = text
                }
            }
        }
    }
}
