import QtQuick 2.0
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import App 1.0

// The selected board's breakers: its one-line scene, or the breaker list
// as text. Panel boards choose among the unit's panels in the header, and
// administrators add breakers from here.
BasePanel {
    id: panel

    readonly property var presenter: Presentation.statusPresenter
    readonly property int board: presenter ? presenter.selectedBoard : ConfigureUnitPresenter.NumBoards
    readonly property bool panelBoard: Presentation.oneLine && typeof Presentation.oneLine.isPanelBoard === "function"
                                       && Presentation.oneLine.isPanelBoard(board)
    readonly property bool textView: viewSwitch.checked
    readonly property Item scene: sceneLoader.item

    signal addPressed()

    function grabScreen() {
        if (scene && typeof scene.grabScreen === "function")
            scene.grabScreen()
    }
    function updateOneLine() {
        if (scene && typeof scene.updateOneLine === "function")
            scene.updateOneLine()
    }
    function reload() {
        if (board === ConfigureUnitPresenter.NumBoards)
            return
        sceneLoader.source = ""
        sceneLoader.source = presenter.oneLineQml
    }
    // Which row of the text list is the selected item.
    function selectedRow() {
        var item = Number(presenter.selectedItem)
        if (panelBoard)
            return item === 0 ? 0 : presenter.breakerList().indexOf(item) + 1
        var rows = presenter.getFullBreakerList()
        for (var i = 0; i < rows.length; ++i)
            if (rows[i].board === board && rows[i].breaker === item)
                return i
        return -1
    }
    function touchRow(row) {
        if (panelBoard) {
            presenter.selectedItem = row === 0 ? 0 : presenter.breakerList()[row - 1]
            return
        }
        var entry = presenter.getBoardList()[row]
        if (!entry)
            return
        presenter.selectedBoard = entry.board
        presenter.selectedItem = entry.breaker
    }

    title: ""
    isOverlay: true
    plusButtonVisible: false
    configureButtonVisible: false
    closeButtonVisible: false
    grabberVisible: false
    subHeaderComponent: Component {
        Row {
            spacing: 10
            ComboBox {
                id: groupCombo
                objectName: "groupCombo"
                width: 200
                visible: panel.panelBoard
                model: panel.presenter ? panel.presenter.groups : []
                currentIndex: panel.presenter ? panel.presenter.selectedGroup : 0
                onCurrentIndexChanged: {
                    if (panel.presenter && currentIndex >= 0 && currentIndex !== panel.presenter.selectedGroup)
                        panel.presenter.selectedGroup = currentIndex
                }
                Connections {
                    target: panel.presenter
                    function onSelectedGroupChanged() { groupCombo.currentIndex = panel.presenter.selectedGroup }
                }
            }
            ToggleSwitch {
                id: switchItem
                objectName: "viewSwitch"
                leftButtonImage: Skin.imagePath(Skin.body.statusPanel.graphicIcon)
                rightButtonImage: Skin.imagePath(Skin.body.statusPanel.textIcon)
                onCheckedChanged: viewSwitch.checked = checked
            }
            PanelButton {
                objectName: "addButton"
                width: 40
                height: 40
                icon: Skin.imagePath(Skin.body.statusPanel.addIcon)
                visible: Presentation.shell.userRole >= Presentation.shell.roleFor(IShellPresenter.ChangeUnitConfiguration)
                         && panel.presenter.insertAllowed
                         && panel.panelBoard
                onClicked: panel.addPressed()
            }
        }
    }

    QtObject {
        id: viewSwitch
        property bool checked: false
    }
    Connections {
        target: panel.presenter
        function onOneLineQmlChanged() { panel.reload() }
    }
    Component.onCompleted: reload()

    Flickable {
        id: flick
        objectName: "sceneArea"
        anchors.fill: parent
        visible: !panel.textView
        contentWidth: Math.max(sceneLoader.width, 250)
        contentHeight: sceneLoader.height
        flickableDirection: contentWidth > width && contentHeight > height ? Flickable.HorizontalAndVerticalFlick
                          : contentWidth > width ? Flickable.HorizontalFlick : Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Loader {
            id: sceneLoader
            objectName: "sceneLoader"
            width: item ? Math.max(item.width, 250) : 250
            height: item ? item.height : 0
        }
    }
    ScrollBar {
        flickable: flick
        orientation: Qt.Vertical
        visible: flick.visible
    }
    ScrollBar {
        flickable: flick
        orientation: Qt.Horizontal
        visible: flick.visible
    }

    Item {
        anchors.fill: parent
        visible: panel.textView
        onVisibleChanged: if (visible) list.model = panel.presenter.listModel
        ListHeader {
            id: header
            width: parent.width
            height: Skin.body.listGrid.header.height
            model: panel.presenter ? panel.presenter.listModelHeaderValues : []
            sectionSizes: panel.presenter ? panel.presenter.listModelHeaderSectionSizes : []
            sortingEnabled: false
        }
        ListView {
            id: list
            objectName: "breakerList"
            anchors.top: header.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            cacheBuffer: 3000
            delegate: Rectangle {
                readonly property var sizes: panel.presenter.listModelSectionSizes
                width: list.width
                height: Skin.body.listGrid.rowHeight
                color: index === panel.selectedRow() ? Skin.body.listGrid.selectedColor : "transparent"
                Rectangle {
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: 12
                    height: 12
                    radius: 6
                    visible: typeof itemType !== "undefined" && itemType === IOneLinePresenter.ItemComponent
                    color: typeof status === "undefined" ? Skin.unknownColor
                         : status === 0 ? Skin.okColor
                         : status === 1 ? Skin.warningColor
                         : status === 2 ? Skin.faultColor
                         : Skin.unknownColor
                }
                Text {
                    textFormat: Text.PlainText
                    x: 28
                    width: sizes && sizes.length > 1 ? sizes[1] : parent.width / 2
                    anchors.verticalCenter: parent.verticalCenter
                    elide: Text.ElideRight
                    text: typeof name !== "undefined" ? name : (typeof c0 !== "undefined" ? c0 : "")
                    color: Skin.body.text.fontColor
                    font.pixelSize: Skin.body.text.fontSize
                }
                Text {
                    textFormat: Text.PlainText
                    x: 28 + (sizes && sizes.length > 1 ? sizes[1] : parent.width / 2)
                    anchors.verticalCenter: parent.verticalCenter
                    text: typeof value !== "undefined" ? value : (typeof c1 !== "undefined" ? c1 : "")
                    color: Skin.body.text.fontColor
                    font.pixelSize: Skin.body.text.fontSize
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: panel.touchRow(index)
                }
            }
        }
    }
}
