import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import QelSkin 1.0

// The help fixture of data/help/en, loaded by the runner. Its contents:
// "Getting started" (pages/start/intro.html), an entry without a title whose
// child is "Breakers" (breakers.html), "Only children", "Parameter Definitions".
TestCase {
    id: testCase
    name: "Help"
    width: 1000
    height: 600
    when: windowShown
    visible: true

    FlyoutFog {
        id: flyoutFog
    }
    // Not a listed type: the drawer loads it by its file name, and so do we.
    readonly property Component helpComponent: Qt.createComponent("qrc:/qml/QelComponents/SimpleHelpComponent.qml")
    Component {
        id: drawerHost
        Item {
            width: 1000
            height: 600
            property alias drawer: drawer
            HelpDrawer { id: drawer }
        }
    }
    Component { id: spyComponent; SignalSpy {} }

    readonly property var tree: helpManager.model

    // The shared contents tree keeps its expanded flags; start collapsed.
    function init() {
        for (var i = 0; i < tree.rowCount(); ++i)
            tree.setData(tree.index(i, 0), false, 357)
    }
    function endsWith(text, tail) {
        return text.length >= tail.length && text.substring(text.length - tail.length) === tail
    }
    function createHelp() {
        var help = createTemporaryObject(helpComponent, testCase, { width: 900, height: 500 })
        tryVerify(function() { return help.currentUrl !== "" })
        return help
    }
    function pageText(help) {
        return findChild(help, "pageText").text
    }

    function test_starts_on_the_first_chapter() {
        var help = createHelp()
        compare(help.chapterList.currentIndex, 0)
        verify(endsWith(help.currentUrl, "/data/help/en/pages/start/intro.html"))
        verify(pageText(help).indexOf("Getting started") >= 0)
        compare(findChild(help, "version").text, "Version 0.00.00X [00000000:000000:0000000]")
    }

    function test_initialize_data() {
        return [
            { tag: "page under a collapsed chapter", state: "breakers", row: 2, page: "/en/breakers.html", rows: 5 },
            { tag: "top-level page", state: "start", row: 0, page: "/en/pages/start/intro.html", rows: 4 },
            { tag: "unknown state", state: "nowhere", row: 0, page: "/en/pages/start/intro.html", rows: 4 }
        ]
    }
    function test_initialize(data) {
        var help = createHelp()
        help.openLink("more.html")
        help.initialize(data.state)
        compare(help.chapterList.currentIndex, data.row)
        compare(help.chapterList.listView.count, data.rows)
        verify(endsWith(help.currentUrl, data.page), help.currentUrl)
        compare(help.backHistory.length, 0)
        compare(help.forwardHistory.length, 0)
    }

    function test_links_and_history() {
        var help = createHelp()
        help.initialize("start")
        // A relative link resolves against the page's folder.
        help.openLink("more.html")
        verify(endsWith(help.currentUrl, "/en/pages/start/more.html"), help.currentUrl)
        verify(pageText(help).indexOf("next steps") >= 0)
        help.openLink("../../breakers.html")
        verify(pageText(help).indexOf("Breakers") >= 0)
        compare(help.backHistory.length, 2)

        mouseClick(findChild(help, "backButton"))
        verify(endsWith(help.currentUrl, "/pages/start/more.html"))
        mouseClick(findChild(help, "backButton"))
        verify(endsWith(help.currentUrl, "/pages/start/intro.html"))
        verify(!findChild(help, "backButton").enabled)
        mouseClick(findChild(help, "forwardButton"))
        verify(endsWith(help.currentUrl, "/pages/start/more.html"))
        compare(help.forwardHistory.length, 1)

        // Visiting a page from the chapter list clears the forward history.
        help.chapterList.listView.currentIndex = 2
        verify(endsWith(help.currentUrl, "/en/pages/start/intro.html") === false)
        compare(help.forwardHistory.length, 0)
        help.clearHistoryStack()
        compare(help.backHistory.length, 0)
        compare(help.chapterList.currentIndex, 0)
    }

    function test_search_filters_after_a_pause() {
        var help = createHelp()
        help.initialize("breakers")
        compare(help.chapterList.listView.count, 5)
        help.searchField.text = "Break"
        compare(help.chapterList.listView.count, 5)
        tryCompare(help.chapterList.listView, "count", 2)
        help.searchField.text = ""
        compare(help.chapterList.listView.count, 5)
    }

    function test_drawer() {
        var host = createTemporaryObject(drawerHost, testCase)
        var drawer = host.drawer
        var opened = createTemporaryObject(spyComponent, testCase, { target: drawer, signalName: "drawerOpened" })
        compare(drawer.width, host.width * Skin.drawer.helpDrawer.widthRatio)
        compare(drawer.viewer, null)
        mouseClick(findChild(drawer, "handleArea"))
        verify(drawer.opened)
        compare(opened.signalArguments[0][0], true)
        tryCompare(drawer, "x", host.width - drawer.width)
        verify(drawer.viewer !== null)
        compare(drawer.viewer.model, tree)
        tryVerify(function() { return drawer.viewer.currentUrl !== "" })
        drawer.viewer.openLink("more.html")
        compare(drawer.viewer.backHistory.length, 1)

        // A while after closing, the page history is cleared.
        mouseClick(findChild(drawer, "handleArea"))
        verify(!drawer.opened)
        compare(drawer.viewer.backHistory.length, 1)
        tryVerify(function() { return drawer.viewer.backHistory.length === 0 })
    }

    function test_web_view() {
        skip("The web view of HelpComponent crashes when it is created on this machine (offscreen and under xvfb); "
             + "the file is only loaded (tst_qmlfiles)")
    }
}
