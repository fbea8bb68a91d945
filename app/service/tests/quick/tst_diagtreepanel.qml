import QtQuick 2.4
import QtTest 1.1
import "qrc:/App/Diagnostics"

// The record tree panel over the PBM panel tree of an empty store: twelve
// panel branches, each with its rows and 84 branch entries below.
TestCase {
    id: testCase
    name: "DiagTreePanel"
    when: windowShown
    visible: true
    width: 800
    height: 600

    Component {
        id: standInComponent
        QtObject {
            property string title: "PBM PANEL CONFIGURATION"
            property var columnWidths: [180, -1]
            property var model: panelTree
        }
    }
    Component {
        id: panelComponent
        DiagTreePanel {
            width: 800
            height: 600
        }
    }

    function rowOf(view, index) {
        view.positionViewAtIndex(index, ListView.Contain)
        tryVerify(function() { return view.itemAtIndex(index) !== null })
        return view.itemAtIndex(index)
    }
    function text(row, name) {
        return findChild(row, name).text
    }

    function test_toggle_branches() {
        var presenter = createTemporaryObject(standInComponent, testCase)
        var panel = createTemporaryObject(panelComponent, testCase, { presenter: presenter })
        compare(panel.title, "PBM PANEL CONFIGURATION")
        var view = findChild(panel, "treeList")
        tryCompare(view, "count", 12)
        waitForRendering(panel)
        compare(text(rowOf(view, 0), "name"), "PBM 1 - A Side - 0x0")

        // Opening a panel shows its rows, then its branch entries.
        mouseClick(rowOf(view, 0))
        compare(view.count, 12 + 50 + 84)
        var field = rowOf(view, 1)
        verify(text(field, "name") !== "")
        // A row's value starts after the first column (180 - 1).
        compare(findChild(field, "value").x - findChild(field, "name").x, 179)

        // An entry opens one level further in.
        var entry = rowOf(view, 51)
        compare(text(entry, "name"), "Branch 1")
        mouseClick(entry)
        compare(view.count, 12 + 50 + 84 + 17)
        verify(findChild(rowOf(view, 52), "name").x > findChild(field, "name").x)

        // Closing the panel closes its entry too.
        mouseClick(rowOf(view, 0))
        compare(view.count, 12)
        mouseClick(rowOf(view, 0))
        compare(view.count, 12 + 50 + 84)
        mouseClick(rowOf(view, 0))
        compare(view.count, 12)
    }

    function test_rows_do_not_toggle() {
        var presenter = createTemporaryObject(standInComponent, testCase)
        var panel = createTemporaryObject(panelComponent, testCase, { presenter: presenter })
        var view = findChild(panel, "treeList")
        tryCompare(view, "count", 12)
        waitForRendering(panel)
        mouseClick(rowOf(view, 0))
        var count = view.count
        verify(count > 12)
        mouseClick(rowOf(view, 1))
        compare(view.count, count)
        mouseClick(rowOf(view, 0))
        compare(view.count, 12)
    }

    // Every label of every record tree shows whole: one longer than its
    // column wraps within it, the values staying in their column.
    function test_labels_show_whole_data() {
        var rows = []
        for (var item = 2; item < 16; ++item) {
            diagnostics.selectedItem = item
            if (String(diagnostics.item).indexOf("DiagTreePanel") >= 0)
                rows.push({ tag: diagnostics.title, item: item })
        }
        return rows
    }
    function test_labels_show_whole(data) {
        diagnostics.selectedItem = data.item
        var panel = createTemporaryObject(panelComponent, testCase, { presenter: diagnostics, width: 480 })
        var view = findChild(panel, "treeList")
        tryVerify(function() { return view.count > 0 })
        waitForRendering(panel)
        // The first node open, and the first entry below it that opens.
        mouseClick(rowOf(view, 0))
        for (var open = 1; open < view.count; ++open) {
            var entry = rowOf(view, open)
            if (entry.level === 1)
                break
            if (entry.expandable) {
                mouseClick(entry)
                break
            }
        }
        verify(view.count > 1)
        for (var i = 0; i < view.count; ++i) {
            var row = rowOf(view, i)
            var name = findChild(row, "name")
            var value = findChild(row, "value")
            var what = data.tag + " row " + i + " \"" + name.text + "\""
            verify(!name.truncated, what)
            verify(name.y >= 0 && name.y + name.height <= row.height, what + " is higher than its row")
            if (value.text !== "")
                verify(name.x + name.width <= value.x, what + " runs into its value")
        }
    }
}
