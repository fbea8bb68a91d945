import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0

// The two metering tables show both header rows: the group titles, then
// the column titles, all above the first row of values and each group
// title over the columns it names.
TestCase {
    id: testCase
    name: "MeteringHeaders"
    when: windowShown
    visible: true
    width: 1280
    height: 800

    readonly property var presenter: Presentation.meterings
    readonly property int panelBoardRow: 4

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
        z: 99
    }
    Component {
        id: screenComponent
        MeteringScreen {
            width: 1280
            height: 800
        }
    }

    function cleanup() {
        var list = flyoutFog.popups()
        for (var i = 0; i < list.length; ++i)
            list[i].destroy()
        tryCompare(flyoutFog, "popupCount", 0)
        presenter.selectedSubMetering = -1
        presenter.selectedMetering = -1
    }
    function makeScreen() {
        var screen = createTemporaryObject(screenComponent, testCase, { systemMetering: true })
        verify(screen)
        tryVerify(function() { return screen.meteringPanel !== null })
        return screen
    }
    function cells(row) {
        var list = []
        for (var i = 0; i < row.children.length; ++i) {
            if (row.children[i].width > 0 && row.children[i].visible)
                list.push(row.children[i])
        }
        return list
    }
    // Every title of both header rows lies inside the header, above the
    // first row of values; each group title starts and ends on a column edge.
    function verifyHeader(table) {
        var header = table.listViewHeader
        var groups = cells(findChild(header, "firstRow"))
        var titles = cells(findChild(header, "titles"))
        verify(groups.length > 1, "group titles")
        verify(titles.length > groups.length, "column titles")
        var rowsTop = table.listView.mapToItem(table, 0, 0).y
        var headerTop = header.mapToItem(table, 0, 0).y
        verify(rowsTop >= headerTop + header.height, "values start below the header")
        var edges = [titles[0].mapToItem(table, 0, 0).x]
        for (var t = 0; t < titles.length; ++t) {
            var title = titles[t].mapToItem(table, 0, 0)
            verify(title.y >= headerTop && title.y + titles[t].height <= rowsTop,
                   "title " + t + " from " + title.y + " to " + (title.y + titles[t].height) + ", rows at " + rowsTop)
            edges.push(title.x + titles[t].width)
        }
        var groupsBottom = 0
        for (var g = 0; g < groups.length; ++g) {
            var group = groups[g].mapToItem(table, 0, 0)
            verify(group.y >= headerTop, "group " + g + " inside the header")
            groupsBottom = Math.max(groupsBottom, group.y + groups[g].height)
            var starts = edges.some(function(e) { return Math.abs(e - group.x) < 1 })
            var ends = edges.some(function(e) { return Math.abs(e - group.x - groups[g].width) < 1 })
            verify(starts && ends, "group " + g + " (" + groups[g].text + ") spans whole columns")
        }
        verify(groupsBottom <= titles[0].mapToItem(table, 0, 0).y, "groups above the titles")
    }

    function test_system_table_header() {
        var screen = makeScreen()
        var table = findChild(screen.meteringPanel, "meteringTable")
        tryVerify(function() { return table.listView.count > 0 })
        waitForRendering(table)
        verifyHeader(table)
    }

    function test_sub_table_header() {
        var screen = makeScreen()
        screen.meteringPanel.selectRow(panelBoardRow)
        tryVerify(function() { return screen.subPanel !== null })
        var table = findChild(screen.subPanel, "subMeteringTable")
        tryCompare(table.listView, "count", 8)
        waitForRendering(table)
        verifyHeader(table)
    }
}
