import QtQuick 2.4
import QelComponents 1.0
import Pelmora 1.0

// The boards to update, in a grid of three columns.
UpdateWizardPage {
    id: page

    property var boards: boardList()
    property int checkedCount: 0

    function countChecked() {
        var n = 0
        for (var i = 0; i < boxes.count; ++i)
            if (boxes.itemAt(i) && boxes.itemAt(i).checked)
                ++n
        checkedCount = n
    }

    pageTitle: qsTr("Select Board") + Presentation.translationToken
    previousVisible: false
    nextEnabled: checkedCount > 0
    onNextClicked: {
        for (var i = 0; i < boxes.count; ++i)
            presenter.setBoardSelected(i, boxes.itemAt(i).checked)
        panel.next()
    }

    Column {
        id: texts
        width: parent.width
        spacing: 5
        BodyText {
            visible: page.presenter && page.presenter.boardSelectTextOne !== ""
            text: qsTr("1. ") + Presentation.translationToken + (page.presenter ? page.presenter.boardSelectTextOne : "")
        }
        BodyText {
            visible: page.presenter && page.presenter.boardSelectTextTwo !== ""
            text: qsTr("2. ") + Presentation.translationToken + (page.presenter ? page.presenter.boardSelectTextTwo : "")
        }
        // Nothing to tick: say why rather than leave "Next" disabled.
        BodyText {
            objectName: "noBoards"
            visible: page.boards.length === 0
            width: parent.width
            wrapMode: Text.WordWrap
            text: page.panel ? page.panel.noBoardsText : ""
        }
        CheckBox {
            id: selectAllBox
            objectName: "selectAllBox"
            visible: page.boards.length > 0
            text: qsTr("Select All") + Presentation.translationToken
            checked: page.panel ? page.panel.selectAll : false
            onClicked: {
                page.panel.selectAllSelected(checked)
                for (var i = 0; i < boxes.count; ++i)
                    boxes.itemAt(i).checked = checked
                page.countChecked()
            }
        }
    }
    Grid {
        anchors.top: texts.bottom
        anchors.topMargin: 15
        columns: 3
        rows: Math.ceil(page.boards.length / 3)
        flow: Grid.TopToBottom
        columnSpacing: 150
        rowSpacing: 5
        Repeater {
            id: boxes
            model: page.boards
            CheckBox {
                objectName: "board_" + modelData
                text: page.presenter ? page.presenter.getBoardName(modelData) : ""
                checked: page.presenter ? page.presenter.isBoardSelected(index) : false
                onCheckedChanged: page.countChecked()
            }
        }
    }
    Component.onCompleted: countChecked()
}
