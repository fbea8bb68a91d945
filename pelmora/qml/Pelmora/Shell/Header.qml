import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The header bar: menu button, the tabs, the status line, and at the right
// edge the remote-service indicator, the search tab and the login tab.
Rectangle {
    id: header

    // The frame's flags of supported components (see Shell.qml).
    property var supported: ({})
    readonly property int currentTab: Presentation.shell.currentTab
    readonly property int role: Presentation.shell.userRole
    readonly property bool searching: currentTab === IShellPresenter.Search
    readonly property alias loginTab: loginTab
    readonly property alias searchField: searchField

    signal showMenu()
    signal search(string params)
    signal loginPressed()
    signal orsanaServicesClicked()

    function selectTab(tab) {
        Presentation.shell.currentTab = tab
    }
    function selectStatusTab() {
        selectTab(IShellPresenter.Status)
        var oneLine = Presentation.oneLine
        if (oneLine && oneLine.selectedUnitId === undefined)
            oneLine.selectedUnitId = oneLine.lastSelectedUnitId
    }
    // The login tab's touch: the frame opens the login screen for a user
    // without PIN; a logged-in user returns to the default role.
    function pressLogin() {
        loginPressed()
        var shell = Presentation.shell
        if (shell.defaultLogin())
            return
        if (shell.autoLogin()) {
            Presentation.auditLog.logout()
            if (!shell.defaultLogin())
                Presentation.auditLog.login(shell.userRole)
        }
    }
    function closeSearch() {
        Presentation.shell.currentTab = Presentation.shell.lastTab
        searchField.text = ""
    }

    height: Skin.header.height
    color: Skin.header.color

    Row {
        id: leftTabs
        objectName: "leftTabs"
        height: parent.height

        Item {
            objectName: "menuButton"
            width: Skin.header.menuButton.width
            height: parent.height
            Image {
                anchors.centerIn: parent
                source: Skin.imagePath(Skin.header.menuButton.icon)
            }
            MouseArea {
                objectName: "menuButtonArea"
                anchors.fill: parent
                onClicked: header.showMenu()
            }
        }
        StatusTab {
            id: statusTab
            objectName: "statusTab"
            anchors.bottom: parent.bottom
            checked: header.currentTab === IShellPresenter.Status
            onClicked: header.selectStatusTab()
            onAlarmsClicked: Presentation.shell.currentScreen = IShellPresenter.Alarms
        }
        HeaderSeparator { visible: operateTab.visible }
        TabButton {
            id: operateTab
            objectName: "operateTab"
            anchors.bottom: parent.bottom
            visible: header.role >= IShellPresenter.OperatorRole && header.supported.operatorTab === true
            tabSkin: Skin.header.tabBar.operateTab
            text: qsTr("OPERATE") + Presentation.translationToken
            checked: header.currentTab === IShellPresenter.Operations
            onClicked: header.selectTab(IShellPresenter.Operations)
        }
        HeaderSeparator { visible: setupTab.visible }
        TabButton {
            id: setupTab
            objectName: "setupTab"
            anchors.bottom: parent.bottom
            visible: header.role >= IShellPresenter.AdminRole && header.supported.setupTab === true
            tabSkin: Skin.header.tabBar.setupTab
            text: qsTr("SETUP") + Presentation.translationToken
            checked: header.currentTab === IShellPresenter.Settings
            onClicked: header.selectTab(IShellPresenter.Settings)
        }
        HeaderSeparator { visible: statusLine.visible }
        StatusMessage {
            id: statusLine
            objectName: "statusLine"
            anchors.verticalCenter: parent.verticalCenter
            visible: !header.searching && header.supported.statusMessage === true
            onClicked: Presentation.shell.currentScreen = IShellPresenter.Alarms
        }
        HeaderSeparator { visible: serviceTab.visible }
        TabButton {
            id: serviceTab
            objectName: "serviceTab"
            anchors.bottom: parent.bottom
            visible: header.role === IShellPresenter.ServiceRole && header.supported.serviceTab === true
                     && !header.searching
            tabSkin: Skin.header.tabBar.serviceTab
            text: qsTr("SERVICE") + Presentation.translationToken
            checked: header.currentTab === IShellPresenter.Service
            onClicked: header.selectTab(IShellPresenter.Service)
        }
    }

    Row {
        id: rightTabs
        objectName: "rightTabs"
        anchors.right: parent.right
        height: parent.height
        layoutDirection: Qt.RightToLeft

        TabButton {
            id: loginTab
            objectName: "loginTab"
            anchors.bottom: parent.bottom
            visible: header.supported.loginTab === true
            tabSkin: Presentation.shell.defaultRole ? Skin.header.tabBar.loginTab : Skin.header.tabBar.logoutTab
            text: (Presentation.shell.defaultRole ? qsTr("LOG IN") : qsTr("LOG OUT")) + Presentation.translationToken
            checked: Presentation.shell.loginScreenVisible
            onClicked: header.pressLogin()
        }
        HeaderSeparator { visible: loginTab.visible && searchTab.visible }
        TabButton {
            id: searchTab
            objectName: "searchTab"
            anchors.bottom: parent.bottom
            visible: header.supported.search === true
            tabSkin: Skin.header.tabBar.searchTab
            text: qsTr("SEARCH") + Presentation.translationToken
            checked: header.searching
            onClicked: header.selectTab(IShellPresenter.Search)
        }
        HeaderSeparator { visible: orsanaIndicator.visible && (searchTab.visible || loginTab.visible) }
        Item {
            id: orsanaIndicator
            objectName: "orsanaIndicator"
            width: Skin.header.orsanaServices.width
            height: parent.height
            visible: header.supported.orsanaServices === true && !header.searching
            readonly property int serviceState: Presentation.shell.orsanaServicesState
            readonly property color textColor: serviceState === IShellPresenter.OrsanaServicesOn ? "lightGreen"
                                             : serviceState === IShellPresenter.OrsanaServicesOff ? "yellow"
                                                                                                  : "darkGray"
            TextCustom {
                objectName: "orsanaText"
                anchors.fill: parent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.WordWrap
                text: qsTr("ORSANA SERVICES") + Presentation.translationToken
                color: orsanaIndicator.textColor
                font.pixelSize: Skin.header.orsanaServices.fontSize
                font.family: Skin.header.defaultFontName
            }
            MouseArea {
                objectName: "orsanaArea"
                anchors.fill: parent
                onClicked: header.orsanaServicesClicked()
            }
        }
    }

    // The search field spans from the left tabs to the login tab while the
    // search tab is checked.
    Item {
        id: searchBar
        objectName: "searchBar"
        visible: header.searching
        x: leftTabs.width + Skin.header.separator.margin
        width: Math.max(0, searchTab.x + rightTabs.x - x - Skin.header.separator.margin)
        height: parent.height

        LineEdit {
            id: searchField
            objectName: "searchField"
            anchors.left: parent.left
            anchors.right: closeButton.left
            anchors.rightMargin: Skin.header.separator.margin
            anchors.verticalCenter: parent.verticalCenter
            height: Skin.header.search.fieldHeight
            title: qsTr("SEARCH") + Presentation.translationToken
            onTextChanged: if (header.searching) header.search(text)
        }
        BaseButton {
            id: closeButton
            objectName: "searchCloseButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: Skin.header.search.closeSize
            height: Skin.header.search.closeSize
            image: Skin.imagePath(Skin.header.search.closeIcon)
            onClicked: header.closeSearch()
        }
    }
}
