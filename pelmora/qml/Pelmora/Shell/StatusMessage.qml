import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The status line of the header: the shell's status texts in turn, each
// sliding up into place, coloured after the status state.
Rectangle {
    id: line

    readonly property var skin: Skin.header.tabBar.tab.statusMessage
    readonly property var messages: Presentation.shell.statusMessages
    property int index: 0
    readonly property string currentText: messages && index < messages.length ? messages[index] : ""
    readonly property int statusState: Presentation.shell.statusState
    readonly property color stateColor: statusState === IShellPresenter.StatusCritical ? skin.faultBgColor
                                      : statusState === IShellPresenter.StatusWarning ? skin.alarmBgColor
                                                                                 : skin.normalBgColor
    readonly property string stateIcon: statusState === IShellPresenter.StatusCritical ? skin.faultIcon
                                      : statusState === IShellPresenter.StatusWarning ? skin.alarmIcon : skin.normalIcon
    readonly property alias swapTimer: timer

    signal clicked()

    width: skin.width !== undefined ? skin.width : 250
    height: Skin.header.height - 2 * skin.margin
    radius: skin.radius
    border.width: skin.borderWidth !== undefined ? skin.borderWidth : 2
    border.color: "white"
    clip: true
    color: skin.gradient ? "transparent" : stateColor
    gradient: skin.gradient ? fill : null

    Gradient {
        id: fill
        GradientStop { position: 0.0; color: Qt.lighter(line.stateColor, 1.4) }
        GradientStop { position: 0.2; color: Qt.lighter(line.stateColor, 1.15) }
        GradientStop { position: 0.4; color: line.stateColor }
        GradientStop { position: 0.6; color: line.stateColor }
        GradientStop { position: 1.0; color: Qt.darker(line.stateColor, 1.4) }
    }

    Connections {
        target: Presentation.shell
        function onStatusMessagesChanged() {
            line.index = 0
            slide.stop()
            texts.y = 0
        }
    }

    Timer {
        id: timer
        objectName: "swapTimer"
        interval: line.skin.interval !== undefined ? line.skin.interval : 4000
        repeat: true
        running: line.messages.length > 1
        onTriggered: {
            nextText.text = line.messages[(line.index + 1) % line.messages.length]
            slide.restart()
        }
    }

    SequentialAnimation {
        id: slide
        NumberAnimation {
            target: texts
            property: "y"
            from: 0
            to: -line.height
            duration: 500
            easing.type: Easing.OutQuad
        }
        ScriptAction {
            script: {
                line.index = (line.index + 1) % Math.max(1, line.messages.length)
                texts.y = 0
            }
        }
    }

    // The state icons have the state colours of the line: each sits on the
    // header's dark colour, ringed like the line, so that it stands out.
    Rectangle {
        id: iconBack
        objectName: "statusIconBack"
        x: line.skin.margin
        anchors.verticalCenter: parent.verticalCenter
        width: line.skin.iconSize + 6
        height: width
        radius: width / 2
        color: Skin.header.color
        border.width: 1
        border.color: line.border.color
        visible: line.currentText !== ""

        Image {
            id: icon
            objectName: "statusIcon"
            anchors.centerIn: parent
            width: line.skin.iconSize
            height: line.skin.iconSize
            source: Skin.imagePath(line.stateIcon)
        }
    }

    Item {
        id: textArea
        anchors.left: iconBack.right
        anchors.leftMargin: line.skin.margin
        anchors.right: parent.right
        anchors.rightMargin: line.skin.margin
        height: parent.height

        Column {
            id: texts
            width: parent.width
            TextCustom {
                objectName: "statusText"
                width: texts.width
                height: line.height
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                text: line.currentText
                color: "white"
                font.pixelSize: line.skin.fontSize
                font.family: Skin.header.defaultFontName
            }
            TextCustom {
                id: nextText
                width: texts.width
                height: line.height
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: "white"
                font.pixelSize: line.skin.fontSize
                font.family: Skin.header.defaultFontName
            }
        }
    }

    MouseArea {
        objectName: "statusArea"
        anchors.fill: parent
        onClicked: line.clicked()
    }
}
