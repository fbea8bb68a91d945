import QtQuick 2.4
import QelSkin 1.0

// The header's main tabs: status, settings and service at the left, lock at
// the right. Exactly one of the left tabs is checked. lock() (also emitted by
// the lock tab) checks the status tab and hides settings and service.
Rectangle {
    id: bar

    property var skin: Skin.header.tabBar
    property int activeAlarmCount: 0
    property real tabWidth: skin.tabWidth
    property real tabHeight: skin.height
    property color bgColor: skin.color
    property color bgColor_selected: skin.selectedColor
    property color separator: skin.separatorColor
    property real separatorWidth: skin.separatorWidth
    property bool serviceTabVisible: true
    property bool settingsTabVisible: true
    property Item checkedTab: statusTab
    readonly property alias statusTab: statusTab
    readonly property alias settingsTab: settingsTab
    readonly property alias serviceTab: serviceTab
    readonly property alias lockTab: lockTab
    readonly property bool locked: state === "locked"

    signal currentTabChanged(variant tab)
    signal currentTabClicked()
    signal lock()

    // tab: one of the tab items, or its name ("status", "settings", "service").
    function setCurrentTab(tab) {
        if (typeof tab === "string")
            tab = tab === "settings" ? settingsTab : tab === "service" ? serviceTab : tab === "status" ? statusTab : null
        if (!tab || tab === lockTab || tab === checkedTab)
            return
        checkedTab = tab
        currentTabChanged(tab)
    }
    function tabClicked(tab) {
        if (tab === checkedTab)
            currentTabClicked()
        else
            setCurrentTab(tab)
    }

    implicitWidth: (tabWidth + separatorWidth) * 3
    implicitHeight: tabHeight
    color: bgColor
    onLock: {
        setCurrentTab(statusTab)
        state = "locked"
    }
    states: State {
        name: "locked"
        PropertyChanges { target: settingsTab; visible: false }
        PropertyChanges { target: serviceTab; visible: false }
    }

    // The selected-tab background slides under the checked tab.
    Rectangle {
        objectName: "selectedBackground"
        x: bar.checkedTab ? bar.checkedTab.x : 0
        width: bar.tabWidth
        height: bar.tabHeight
        color: bar.bgColor_selected
        Behavior on x { NumberAnimation { duration: 150 } }
        Image {
            anchors.fill: parent
            source: Skin.imagePath(bar.skin.selectedBackground)
        }
    }

    Row {
        id: leftTabs
        Item {
            id: statusTab
            objectName: "statusTab"
            width: bar.tabWidth
            height: bar.tabHeight
            TabFace { icon: bar.skin.statusIcon; onClicked: bar.tabClicked(statusTab) }
            AlarmIndicator {
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 4
                width: bar.skin.alarmIndicatorSize
                height: width
                activeAlarmCount: bar.activeAlarmCount
                fontSize: width * 0.6
            }
        }
        Rectangle {
            width: bar.separatorWidth
            height: bar.tabHeight
            color: bar.separator
        }
        Item {
            id: settingsTab
            objectName: "settingsTab"
            width: bar.tabWidth
            height: bar.tabHeight
            visible: bar.settingsTabVisible
            TabFace { icon: bar.skin.settingsIcon; onClicked: bar.tabClicked(settingsTab) }
        }
        Rectangle {
            width: bar.separatorWidth
            height: bar.tabHeight
            color: bar.separator
            visible: settingsTab.visible
        }
        Item {
            id: serviceTab
            objectName: "serviceTab"
            width: bar.tabWidth
            height: bar.tabHeight
            visible: bar.serviceTabVisible
            TabFace { icon: bar.skin.serviceIcon; onClicked: bar.tabClicked(serviceTab) }
        }
        Rectangle {
            width: bar.separatorWidth
            height: bar.tabHeight
            color: bar.separator
            visible: serviceTab.visible
        }
    }

    Item {
        id: lockTab
        objectName: "lockTab"
        anchors.right: parent.right
        width: bar.tabWidth
        height: bar.tabHeight
        TabFace { icon: bar.locked ? bar.skin.lockIcon : bar.skin.lockIconSelected; onClicked: bar.lock() }
    }

    // The face and press area of one tab.
    component TabFace: Item {
        id: face
        property string icon
        signal clicked()
        anchors.fill: parent
        Image {
            anchors.centerIn: parent
            width: Skin.header.tabBar.iconSize
            height: Skin.header.tabBar.iconSize
            fillMode: Image.PreserveAspectFit
            source: Skin.imagePath(face.icon)
            scale: faceMouse.pressed ? Skin.body.baseButton.pressedImageScale : 1
        }
        MouseArea {
            id: faceMouse
            anchors.fill: parent
            onClicked: face.clicked()
        }
    }
}
