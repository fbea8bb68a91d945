import QtQuick 2.4
import QelSkin 1.0

// The help viewer: a title bar with search, the chapter list of the help
// contents and the current page as rich text, with a history of the pages
// visited for "Back" and "Forward".
Column {
    id: help

    property var skin: Skin.drawer.helpDrawer
    // The help contents: a tree of {name, link} rows.
    property var model: helpManager.model
    // Shows the page at help.currentUrl.
    property Component pageViewer: richTextViewer
    property string currentUrl
    readonly property string currentFolder: currentUrl.substring(0, currentUrl.lastIndexOf("/") + 1)
    property var backHistory: []
    property var forwardHistory: []
    readonly property alias chapterList: chapters
    readonly property alias searchField: search
    property bool _navigating: false

    function pageOfRow(row) {
        var proxy = chapters.proxyModel
        if (!proxy || row < 0)
            return ""
        var link = proxy.data(proxy.index(row, 1), 0)
        return link === undefined || link === null || link === "" ? "" : helpManager.getPath(String(link)).toString()
    }
    // Shows a page and chapter row without touching the history.
    function show(url, row) {
        _navigating = true
        if (row >= 0 && row < chapters.listView.count)
            chapters.setCurrentRow(row, ListView.Contain)
        currentUrl = url
        _navigating = false
    }
    // Visits a page: the page before it goes on the back history.
    function visit(url, row) {
        if (url === currentUrl)
            return
        if (currentUrl !== "") {
            var back = backHistory.slice()
            back.push({ url: currentUrl, row: chapters.currentIndex })
            backHistory = back
        }
        forwardHistory = []
        show(url, row)
    }
    // Follows a link of the current page; a relative link is resolved
    // against the page's folder.
    function openLink(link) {
        var text = String(link)
        var absolute = text.charAt(0) === "/" || /^[A-Za-z][A-Za-z0-9+.-]*:/.test(text)
        visit(absolute ? text : currentFolder + text, chapters.currentIndex)
    }
    function goBack() {
        if (backHistory.length === 0)
            return
        var back = backHistory.slice()
        var entry = back.pop()
        var forward = forwardHistory.slice()
        forward.push({ url: currentUrl, row: chapters.currentIndex })
        backHistory = back
        forwardHistory = forward
        show(entry.url, entry.row)
    }
    function goForward() {
        if (forwardHistory.length === 0)
            return
        var forward = forwardHistory.slice()
        var entry = forward.pop()
        var back = backHistory.slice()
        back.push({ url: currentUrl, row: chapters.currentIndex })
        backHistory = back
        forwardHistory = forward
        show(entry.url, entry.row)
    }
    function clearHistoryStack() {
        backHistory = []
        forwardHistory = []
        show(pageOfRow(0), 0)
    }
    function setFilter(text) {
        if (chapters.filterProxyModel)
            chapters.filterProxyModel.filterText = text
    }
    // Opens the page of a panel state: its chapter's ancestors are expanded
    // and its row made current, at the top of the list.
    function initialize(panelState) {
        searchTimer.stop()
        search.text = ""
        setFilter("")
        backHistory = []
        forwardHistory = []
        var row = 0
        var page = helpManager.getFileNameByState(panelState)
        var tree = help.model
        if (page !== "" && tree && chapters.proxyModel) {
            var hits = tree.findItems(page, Qt.MatchRecursive, 1)
            if (hits.length > 0) {
                var hit = hits[0]
                var filterIndex = chapters.filterProxyModel.mapFromSource(tree.index(hit.row, 0, hit.parent))
                chapters.expandSourceItem(filterIndex)
                var proxyIndex = chapters.proxyModel.mapFromSource(filterIndex)
                if (proxyIndex.valid)
                    row = proxyIndex.row
            }
        }
        _navigating = true
        chapters.setCurrentRow(row, ListView.Beginning)
        currentUrl = pageOfRow(row)
        _navigating = false
    }

    spacing: skin.spacing
    onModelChanged: Qt.callLater(clearHistoryStack)

    // New contents (another language) start again at the first chapter.
    Connections {
        target: help.model ? help.model : null
        ignoreUnknownSignals: true
        function onModelReset() {
            Qt.callLater(help.clearHistoryStack)
        }
    }

    Timer {
        id: searchTimer
        interval: 500
        onTriggered: help.setFilter(search.text)
    }

    Item {
        id: titleBar
        width: help.width
        height: titleColumn.height

        Column {
            id: titleColumn
            width: parent.width - search.width - topic.width - updateButton.width - 3 * help.skin.spacing
            TextCustom {
                objectName: "title"
                text: qsTr("HELP & HOW-TO")
                color: help.skin.fontColor
                font.pixelSize: help.skin.titleFontSize
                font.weight: Font.DemiBold
                font.family: Skin.header.defaultFontName
            }
            TextCustom {
                objectName: "collection"
                text: qsTr("Vandrel Configuration Editor")
                color: help.skin.fontColor
                font.pixelSize: help.skin.fontSize
                font.family: Skin.header.defaultFontName
            }
            TextCustom {
                objectName: "version"
                text: qsTr("Version %1 [%2:%3]").arg(appVersionStr).arg(appBuildDateStr).arg(appVersionCommit)
                color: help.skin.fontColor
                font.pixelSize: help.skin.fontSize
                font.family: Skin.header.defaultFontName
            }
        }
        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: help.skin.spacing
            LineEdit {
                id: search
                objectName: "search"
                width: help.width / 3
                placeholderText: qsTr("Search")
                title: qsTr("Search")
                onTextChanged: {
                    if (text === "") {
                        searchTimer.stop()
                        help.setFilter("")
                    } else {
                        searchTimer.restart()
                    }
                }
            }
            ComboBox {
                id: topic
                objectName: "topic"
                width: 120
                model: [qsTr("All"), qsTr("Other")]
            }
            PanelButton {
                id: updateButton
                objectName: "updateButton"
                text: qsTr("Check for Update")
            }
        }
    }

    Row {
        width: help.width
        height: help.height - titleBar.height - help.spacing
        spacing: help.skin.spacing

        ExpandableListGrid {
            id: chapters
            objectName: "chapters"
            width: help.skin.chapterListWidth
            height: parent.height
            model: help.model
            headerModel: [qsTr("Topic")]
            sectionSizes: [-1]
            onCurrentIndexChanged: {
                if (!help._navigating && currentIndex >= 0)
                    help.visit(help.pageOfRow(currentIndex), currentIndex)
            }
        }

        Column {
            width: parent.width - chapters.width - parent.spacing
            height: parent.height
            spacing: help.skin.spacing

            Row {
                spacing: help.skin.spacing
                NavigationButton {
                    objectName: "backButton"
                    text: qsTr("Back")
                    enabled: help.backHistory.length > 0
                    onClicked: help.goBack()
                }
                NavigationButton {
                    objectName: "forwardButton"
                    text: qsTr("Forward")
                    iconFlipped: true
                    enabled: help.forwardHistory.length > 0
                    onClicked: help.goForward()
                }
            }
            Loader {
                id: page
                objectName: "page"
                width: parent.width
                height: parent.height - y
                active: help.currentUrl !== ""
                sourceComponent: help.pageViewer
            }
        }
    }

    Component {
        id: richTextViewer
        Rectangle {
            color: "white"
            Flickable {
                id: flick
                anchors.fill: parent
                anchors.margins: help.skin.padding
                contentHeight: pageText.height
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                TextEdit {
                    id: pageText
                    objectName: "pageText"
                    width: flick.width
                    readOnly: true
                    selectByMouse: false
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.RichText
                    baseUrl: help.currentFolder
                    text: helpManager.getText(help.currentUrl)
                    font.pixelSize: help.skin.pageFontSize
                    onLinkActivated: help.openLink(link)
                }
            }
        }
    }
}
