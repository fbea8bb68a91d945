import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import QelDataModels 1.0
import QelSkin 1.0

TestCase {
    id: testCase
    name: "Lists"
    width: 800
    height: 600
    when: windowShown
    visible: true

    FlyoutFog {
        id: flyoutFog
    }

    Component {
        id: headerComponent
        ListHeader {
            width: 500
        }
    }
    Component {
        id: gridComponent
        ListGrid2 {
            width: 500
            height: 300
        }
    }
    Component {
        id: tableComponent
        TableGrid {
            width: 500
            height: 300
        }
    }
    Component {
        id: oldGridComponent
        ListGrid {
            width: 500
            height: 300
            model: tableFixture
        }
    }
    Component {
        id: clippedGridComponent
        TableGrid {
            width: 300
            height: 400
            model: tableFixture
            // "Feeder B" and "second floor" do not fit; "3" does.
            sectionSizes: [40, 60, 40]
            delegate: TableDelegate { clippedRowSelectionEnabled: true }
        }
    }
    Component {
        id: treeModelComponent
        TreeDataModel {
            Component.onCompleted: initModel([{ name: "name", type: "text" }, { name: "value", type: "text" }],
                                             [{ name: "Inputs", value: "2", items: [{ name: "Input 1", value: "400 V" },
                                                                                    { name: "Input 2", value: "0 V" }] },
                                              { name: "Outputs", value: "1", items: [{ name: "Output 1", value: "230 V" }] },
                                              { name: "Alarms", value: "0" }],
                                             ["Name", "Value"])
        }
    }
    Component {
        id: wideModelComponent
        TreeDataModel {
            Component.onCompleted: {
                var columns = []
                var titles = []
                for (var i = 0; i < 8; ++i) {
                    columns.push({ name: "c" + i, type: "text" })
                    titles.push("Title " + i)
                }
                initModel(columns, [{ c0: "x" }], titles)
            }
        }
    }
    Component {
        id: treeGridComponent
        TreeGrid {
            width: 400
            height: 300
            headerModel: ["Name", "Value"]
        }
    }
    Component {
        id: expandableComponent
        ExpandableListGrid {
            width: 400
            height: 300
        }
    }
    Component {
        id: scrollHostComponent
        Item {
            width: 200
            height: 100
            property alias flick: flick
            property alias bar: bar
            Flickable {
                id: flick
                anchors.fill: parent
                contentHeight: 50
            }
            ScrollBar {
                id: bar
                flickable: flick
                transientMode: false
                anchors.right: parent.right
                height: parent.height
            }
        }
    }
    Component { id: spyComponent; SignalSpy {} }

    function spy(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
    }
    function row(grid, index) {
        return grid.listView.itemAtIndex(index)
    }
    function cellText(grid, rowIndex, column) {
        var cell = findChild(row(grid, rowIndex), "cell" + column)
        return cell && cell.item ? cell.item.text : undefined
    }

    function test_section_sizes_data() {
        return [
            { tag: "fixed and shares", sizes: [100, -1, -1], titles: 3, padding: 0, widths: [100, 200, 200] },
            { tag: "overfull shares take the absolute value", sizes: [600, -1], titles: 2, padding: 0, widths: [600, 1] },
            { tag: "padding leaves less to share", sizes: [100, -1], titles: 2, padding: 20, widths: [100, 380] },
            { tag: "no sizes share equally", sizes: undefined, titles: 4, padding: 0, widths: [125, 125, 125, 125] },
            { tag: "a column without an entry shares equally", sizes: [100], titles: 2, padding: 0, widths: [100, 250] }
        ]
    }
    function test_section_sizes(data) {
        var titles = []
        for (var i = 0; i < data.titles; ++i)
            titles.push("T" + i)
        var header = createTemporaryObject(headerComponent, testCase,
                                           { model: titles, sectionSizes: data.sizes, padding: data.padding })
        var widths = []
        for (var c = 0; c < data.titles; ++c)
            widths.push(header.sectionSize(c))
        compare(widths, data.widths)
        // The title cells take those widths; a new header width is shared again.
        compare(findChild(header, "title" + (data.titles - 1)).width, data.widths[data.titles - 1])
        header.width = 1000
        if (data.sizes === undefined)
            compare(header.sectionSize(0), 250)
    }

    function test_column_count_data() {
        return [
            { tag: "5 sizes for 8 columns", sizes: [50, 50, 50, 50, -1], columns: 5 },
            { tag: "no sizes", sizes: [], columns: 8 },
            { tag: "more sizes than columns", sizes: [10, 10, 10, 10, 10, 10, 10, 10, 10, 10], columns: 8 }
        ]
    }
    function test_column_count(data) {
        var model = createTemporaryObject(wideModelComponent, testCase)
        var grid = createTemporaryObject(gridComponent, testCase, { model: model, sectionSizes: data.sizes })
        compare(grid.columnCount, data.columns)
        compare(grid.listViewHeader.titles.length, data.columns)
        compare(grid.ids.length, data.columns)
        compare(grid.ids[data.columns - 1], "c" + (data.columns - 1))
    }

    Component {
        id: emptyModelComponent
        TreeDataModel {}
    }

    // A model filled after the grid was given it: the grid counts its columns
    // again, and updateSorting() sorts the new rows by the chosen column.
    function test_columns_follow_a_model_reset() {
        var model = createTemporaryObject(emptyModelComponent, testCase)
        var grid = createTemporaryObject(tableComponent, testCase,
                                         { model: model, sortingColumn: 1, sortingAscending: true })
        var requests = spy(grid, "sortRequested")
        compare(grid.columnCount, 0)
        model.initModel([{ name: "a", type: "text" }, { name: "b", type: "text" }],
                        [{ a: "1", b: "9" }, { a: "2", b: "3" }], ["A", "B"])
        compare(grid.columnCount, 2)
        compare(grid.listViewHeader.titles, ["A", "B"])
        verify(requests.count >= 1)          // the sorting column got its title
        grid.updateSorting()
        tryVerify(function() { return row(grid, 0) !== null })
        compare(cellText(grid, 0, 1), "3")
        compare(cellText(grid, 1, 0), "1")
    }

    function test_sort_cycle() {
        var header = createTemporaryObject(headerComponent, testCase, { model: ["Name", "Rating"] })
        var requests = spy(header, "sortRequested")
        var title = findChild(header, "title0")
        var expected = [[0, true], [-1, true], [0, false], [0, true], [-1, true]]
        for (var i = 0; i < expected.length; ++i) {
            mouseClick(title)
            compare([requests.signalArguments[i][0], requests.signalArguments[i][1]], expected[i], "click " + (i + 1))
            var icon = findChild(title, "sortIcon")
            compare(icon.visible, expected[i][0] === 0)
            if (icon.visible)
                compare(String(icon.source), Skin.imageSource + (expected[i][1] ? "sortup.png" : "sortdown.png"))
        }
        // Another column starts its own cycle; a column set from outside sorts too.
        mouseClick(findChild(header, "title1"))
        compare([requests.signalArguments[5][0], requests.signalArguments[5][1]], [1, true])
        header.sortingColumn = 0
        compare(requests.signalArguments[6][0], 0)
        header.sortingEnabled = false
        mouseClick(title)
        compare(requests.count, 7)
    }

    function test_table_grid_sorts() {
        var grid = createTemporaryObject(tableComponent, testCase, { model: tableFixture })
        var requests = spy(grid, "sortRequested")
        compare(grid.columnCount, 3)
        compare(grid.listViewHeader.titles, ["Name", "Rating", "Notes"])
        compare(grid.listView.count, 3)
        tryVerify(function() { return row(grid, 0) !== null })
        compare(cellText(grid, 0, 0), "Feeder B")

        mouseClick(row(grid, 0))              // Feeder B is the current record
        compare(grid.currentIndex, 0)
        mouseClick(findChild(grid.listViewHeader, "title0"))
        compare([requests.signalArguments[0][0], requests.signalArguments[0][1]], [0, true])
        compare(grid.columnRolesProxyModel.item(0, 0), "Feeder A")
        compare(grid.columnRolesProxyModel.item(2, 0), "Feeder C")
        compare(cellText(grid, 0, 0), "Feeder A")
        compare(grid.currentIndex, 1)         // still Feeder B

        mouseClick(findChild(grid.listViewHeader, "title1"))
        compare(grid.columnRolesProxyModel.item(0, 0), "Feeder A")
        compare(grid.columnRolesProxyModel.item(1, 0), "Feeder C")
        compare(grid.currentIndex, 2)

        // Unsorted again: the source order, and updateSorting re-applies the current sort.
        mouseClick(findChild(grid.listViewHeader, "title1"))
        compare(grid.columnRolesProxyModel.item(0, 0), "Feeder B")
        compare(grid.currentIndex, 0)
        grid.sortingColumn = 2
        grid.updateSorting()
        compare(grid.columnRolesProxyModel.item(0, 2), "ground floor")

        grid.filterColumn(0, "a")
        compare(grid.listView.count, 1)
        grid.model = undefined
        compare(grid.listView.model, null)
    }

    function test_clipped_cells_expand_the_selected_row() {
        var grid = createTemporaryObject(clippedGridComponent, testCase)
        tryVerify(function() { return row(grid, 1) !== null })
        var clipped = row(grid, 0)
        var other = row(grid, 1)
        var rowHeight = Skin.body.listGrid.rowHeight
        tryCompare(clipped, "clippedCells", [0, 2])
        compare(clipped.height, rowHeight)

        mouseClick(clipped, 200, rowHeight / 2)
        verify(clipped.selected)
        compare(clipped.height, 3 * rowHeight)
        var first = findChild(clipped, "clippedRow0")
        var second = findChild(clipped, "clippedRow1")
        compare(first.children[0].item.text, "Name: ")
        compare(findChild(first, "fullText").text, "Feeder B")
        compare(second.children[0].item.text, "Notes: ")
        compare(findChild(second, "fullText").text, "second floor")

        // Widened columns clip nothing: a selected row stays one row high.
        grid.sectionSizes = [150, 50, 100]
        tryCompare(clipped, "clippedCells", [])
        compare(clipped.height, rowHeight)
        mouseClick(other, 200, rowHeight / 2)
        verify(!clipped.selected)
    }

    function test_row_selection_data() {
        return [
            { tag: "current row", list: undefined, deselect: false, clicks: [1, 1], current: 1, selection: undefined,
              changes: [true] },
            { tag: "deselect enabled", list: undefined, deselect: true, clicks: [1, 1], current: -1, selection: undefined,
              changes: [true, false] },
            { tag: "selection list", list: [], deselect: false, clicks: [0, 2], current: 2, selection: [2],
              changes: [true, true] },
            { tag: "multi-select", list: [], deselect: false, multi: true, clicks: [0, 2, 0], current: 0,
              selection: [2], changes: [true, true, false] }
        ]
    }
    function test_row_selection(data) {
        var grid = createTemporaryObject(gridComponent, testCase, {
            model: tableFixture, headerModel: ["Name"], selectionModel: data.list, deSelectEnabled: data.deselect,
            multiSelectMode: data.multi === true,
            delegate: Qt.createComponent("qrc:/qml/QelComponents/ListDelegate.qml")
        })
        tryVerify(function() { return row(grid, 2) !== null })
        var changes = []
        for (var r = 0; r < 3; ++r)
            row(grid, r).selectionChanged.connect(function(selected) { changes.push(selected) })
        for (var i = 0; i < data.clicks.length; ++i)
            mouseClick(row(grid, data.clicks[i]), 100, 5)
        compare(grid.currentIndex, data.current)
        compare(grid.selectionModel, data.selection)
        compare(changes, data.changes)
    }

    // The older grid sorts through its own proxy and reports row selection.
    function test_list_grid() {
        var grid = createTemporaryObject(oldGridComponent, testCase)
        var selections = spy(grid, "selectionChanged")
        compare(grid.listViewModel, grid.sortProxyModel)
        compare(grid.columnCount, 3)
        mouseClick(findChild(grid.listViewHeader, "title0"))
        compare(grid.sortProxyModel.item(0, 0), "Feeder A")
        compare(grid.getSourceRowIndex(0), 1)
        tryVerify(function() { return grid.listView.itemAtIndex(2) !== null })
        mouseClick(grid.listView.itemAtIndex(2))
        compare(selections.count, 1)
        compare([selections.signalArguments[0][0], selections.signalArguments[0][1]], [2, true])
        compare(grid.currentIndex, 2)
        grid.sortingEnabled = false
        compare(grid.listViewModel, tableFixture)
    }

    function test_select_operations() {
        var grid = createTemporaryObject(gridComponent, testCase, { model: tableFixture, selectionModel: [] })
        grid.selectAll()
        compare(grid.selectionModel, [0, 1, 2])
        grid.deselectItem(1)
        grid.selectItem(2)
        compare(grid.selectionModel, [0, 2])
        grid.deselectAll()
        compare(grid.selectionModel, [])
    }

    // A grid that follows its current row keeps following it after a
    // deselection: a later click selects by current row again.
    function test_deselect_keeps_current_row_selection() {
        var grid = createTemporaryObject(gridComponent, testCase, {
            model: tableFixture, headerModel: ["Name"],
            delegate: Qt.createComponent("qrc:/qml/QelComponents/ListDelegate.qml")
        })
        tryVerify(function() { return row(grid, 2) !== null })
        mouseClick(row(grid, 1), 100, 5)
        compare(grid.currentIndex, 1)
        grid.deselectAll()
        compare(grid.selectionModel, undefined)
        compare(grid.currentIndex, -1)
        verify(!row(grid, 1).selected)
        grid.currentIndex = 2
        grid.deselectItem(2)
        compare(grid.selectionModel, undefined)
        compare(grid.currentIndex, -1)
        mouseClick(row(grid, 0), 100, 5)
        compare(grid.selectionModel, undefined)
        verify(row(grid, 0).selected)
        grid.currentIndex = 2
        verify(!row(grid, 0).selected)
        verify(row(grid, 2).selected)
    }

    function test_tree_grid() {
        var model = createTemporaryObject(treeModelComponent, testCase)
        var tree = createTemporaryObject(treeGridComponent, testCase, { model: model, selectionModel: [] })
        var changes = spy(tree, "selectionChanged")
        var rows = function() { return findChildrenNamed(tree, "row") }
        compare(rows().length, 3)
        waitForRendering(tree)                // the rows are laid out
        mouseClick(rows()[0])                 // Inputs: expands
        tryVerify(function() { return rows().length === 5 })
        compare(changes.count, 1)             // the model reset cleared the selection
        compare(changes.signalArguments[0][0], undefined)
        compare(changes.signalArguments[0][1], false)

        waitForRendering(tree)
        mouseClick(rows()[1])                 // Input 1: a leaf joins the selection
        compare(changes.count, 2)
        compare(changes.signalArguments[1][1], true)
        compare(tree.selectionModel.length, 1)
        compare(tree.selectionModel[0].row, 0)

        // A reset of the model clears the selection and says so.
        model.reset()
        compare(changes.count, 3)
        compare(changes.signalArguments[2][0], undefined)
        compare(changes.signalArguments[2][1], false)
        compare(tree.selectionModel, [])
    }

    function findChildrenNamed(item, name) {
        var found = []
        var walk = function(node) {
            for (var i = 0; i < node.children.length; ++i) {
                var child = node.children[i]
                if (child.objectName === name && child.visible)
                    found.push(child)
                walk(child)
            }
        }
        walk(item)
        // In the order they are shown.
        found.sort(function(a, b) { return a.mapToItem(null, 0, 0).y - b.mapToItem(null, 0, 0).y })
        return found
    }

    function test_expandable_list_grid() {
        var model = createTemporaryObject(treeModelComponent, testCase)
        var grid = createTemporaryObject(expandableComponent, testCase, { model: model, selectionModel: [] })
        var changes = spy(grid, "selectionChanged")
        compare(grid.listView.count, 3)
        tryVerify(function() { return row(grid, 0) !== null })
        mouseClick(row(grid, 1))              // Outputs
        compare(grid.listView.count, 4)
        compare(grid.currentIndex, 1)
        mouseClick(row(grid, 2))              // Output 1: a leaf toggles in the selection
        compare(changes.count, 1)
        compare(changes.signalArguments[0][1], true)
        compare(grid.selectionModel.length, 1)
        mouseClick(row(grid, 2))
        compare(changes.signalArguments[1][1], false)
        compare(grid.selectionModel, [])

        // Expanding the ancestors of a hidden item, then making it current.
        var input2 = grid.filterProxyModel.index(1, 0, grid.filterProxyModel.index(0, 0))
        grid.expandSourceItem(input2)
        compare(grid.listView.count, 6)
        var proxyIndex = grid.proxyModel.mapFromSource(input2)
        compare(proxyIndex.row, 2)
        grid.setCurrentRow(proxyIndex.row)
        compare(grid.currentItem.row, 1)

        // Search through the filter proxy keeps the path to each hit.
        grid.filterProxyModel.filterText = "Output 1"
        compare(grid.listView.count, 2)
    }

    function test_scroll_bar_data() {
        return [
            { tag: "fitting content, not transient", content: 50, transient: false, visible: false, reserved: 0 },
            { tag: "taller content, not transient", content: 300, transient: false, visible: true,
              reserved: Skin.body.scrollBar.width + 2 * Skin.body.scrollBar.padding },
            { tag: "taller content, transient", content: 300, transient: true, visible: true, reserved: 0 }
        ]
    }
    function test_scroll_bar(data) {
        var host = createTemporaryObject(scrollHostComponent, testCase)
        host.flick.contentHeight = data.content
        host.bar.transientMode = data.transient
        compare(host.bar.visible, data.visible)
        compare(host.bar.reservedSpace, data.reserved)
        compare(host.bar.extra, data.content - 100)
        if (data.transient)
            tryCompare(host.bar, "opacity", 0)
    }

    function test_scroll_bar_groove_click() {
        var host = createTemporaryObject(scrollHostComponent, testCase)
        host.flick.contentHeight = 500
        var groove = findChild(host.bar, "groove")
        var handle = findChild(host.bar, "handle")
        compare(handle.height, Math.max(20, 100 / 500 * groove.height))
        mouseClick(groove, groove.width / 2, groove.height / 2)
        compare(host.flick.contentY, 0.5 * 400)
        tryCompare(handle, "y", host.flick.visibleArea.yPosition * groove.height)
    }
}
