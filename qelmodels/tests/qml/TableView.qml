import QtQuick 2.0
import QelModels 1.0
import QelDataModels 1.0

// A list bound to a table model handed in from C++, with the library's
// role numbers and a data-driven tree made in QML.
ListView {
    id: view

    property AbstractTableModel table: null
    readonly property string groupHeader: table
        ? table.headerData(0, Qt.Horizontal, AbstractTableModel.FirstRowHeaderRole) : ""
    readonly property int firstFreeRole: AbstractTableModel.EndCommonRoles
    property int treeRows: -1
    property int treeHits: -1
    readonly property int expandedRole: TreeDataModel.IsExpandedRole
    readonly property int levelRole: TreeDataModel.LevelRole

    function secondCell(row) {
        return table.data(table.index(row, 1), 0)
    }
    function rename(row, text) {
        return table.setData(table.index(row, 0), text, 0)
    }

    width: 200
    height: 400
    model: table
    delegate: Text {
        text: display + "|" + view.secondCell(index)
    }

    TreeDataModel {
        id: tree
        Component.onCompleted: {
            initModel([{ name: "name", type: "text" }, { name: "link", type: "text" }],
                      [{ name: "a", link: "a.html", items: [{ name: "b" }, { name: "c" }] },
                       { name: "d" }],
                      ["Name", "Link"])
            view.treeRows = tree.rowCount(tree.index(0, 0)) * 10 + tree.rowCount()
            view.treeHits = tree.findItems("B", Qt.MatchContains | Qt.MatchRecursive).length
        }
    }
    readonly property var treeModel: tree
}
