import QtQuick 2.4
import QelSkin 1.0

// The header clock. With editing enabled, press and hold opens an editor in
// flyoutFog; its "Set" emits setSystemDateTime and hands the date to the
// context object setpointsModel when there is one.
Item {
    id: stamp

    property bool editingEnabled: false
    property var skin: Skin.header.dateTimeStamp
    // A format text, or undefined for the locale's short time format.
    property var timeFormat
    property var dateFormat: Qt.DefaultLocaleShortDate
    property string dateTimeFormat: qsTr("%1 %2").arg(Qt.locale().dateFormat(Locale.LongFormat))
                                                 .arg(typeof timeFormat === "string"
                                                      ? timeFormat.replace(":ss", "")
                                                      : Qt.locale().timeFormat(Locale.ShortFormat))
    property real editorWidth: skin.editorWidth
    property date now: new Date()
    readonly property string text: label.text
    property Item editor: null

    signal setSystemDateTime(date dt)

    function start() {
        now = new Date()
        refresh.start()
    }
    function stop() {
        refresh.stop()
    }
    function openEditor() {
        if (!editingEnabled || editor)
            return
        state = "edit"
        flyoutFog.fogVisible = false
        var pos = stamp.mapToItem(flyoutFog, stamp.width / 2, stamp.height / 2)
        editor = editorComponent.createObject(flyoutFog, { editDate: new Date() })
        editor.x = Math.max(Skin.drawer.buttonSpacing, pos.x - editor.width / 2)
        editor.y = Math.max(0, pos.y - editor.height / 2)
    }
    function closeEditor() {
        if (editor) {
            editor.visible = false
            editor.destroy()
        }
        editor = null
        state = "display"
    }
    function applyDate(date) {
        if (typeof setpointsModel !== "undefined" && setpointsModel && typeof setpointsModel.setValue === "function")
            setpointsModel.setValue("system/clock", date)
        setSystemDateTime(date)
        closeEditor()
    }

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight
    state: "display"
    states: [State { name: "display" }, State { name: "edit" }]
    Component.onDestruction: if (editor) editor.destroy()

    Timer {
        id: refresh
        interval: 1000
        repeat: true
        running: stamp.visible && stamp.state === "display"
        triggeredOnStart: true
        onTriggered: stamp.now = new Date()
    }

    TextCustom {
        id: label
        objectName: "label"
        anchors.centerIn: parent
        text: stamp.dateTimeFormat !== "" ? stamp.now.toLocaleString(Qt.locale(), stamp.dateTimeFormat)
                                          : stamp.now.toLocaleString(Qt.locale())
        color: stamp.skin.fontColor
        font.pixelSize: stamp.skin.fontSize
        font.family: stamp.skin.fontName
    }

    MouseArea {
        anchors.fill: parent
        enabled: stamp.editingEnabled
        onPressAndHold: stamp.openEditor()
    }

    Component {
        id: editorComponent
        Rectangle {
            id: editorBox
            objectName: "dateTimeEditor"
            property date editDate

            function hide() {
                stamp.closeEditor()
            }

            width: stamp.editorWidth
            height: editorColumn.height + 2 * stamp.skin.editorPadding
            color: stamp.skin.editorColor
            radius: 4

            MouseArea { anchors.fill: parent }

            Column {
                id: editorColumn
                x: stamp.skin.editorPadding
                y: stamp.skin.editorPadding
                width: parent.width - 2 * x
                spacing: stamp.skin.editorSpacing

                CalendarPicker {
                    objectName: "datePicker"
                    width: parent.width - closeButton.width
                    format: stamp.dateFormat
                    currentDate: editorBox.editDate
                    onCurrentDateChanged: editorBox.editDate = currentDate
                }
                CalendarPicker {
                    objectName: "timePicker"
                    width: parent.width - closeButton.width
                    timePicker: true
                    format: typeof stamp.timeFormat === "string" ? stamp.timeFormat : Qt.DefaultLocaleShortDate
                    currentDate: editorBox.editDate
                    onCurrentDateChanged: editorBox.editDate = currentDate
                }
                PanelButton {
                    objectName: "setButton"
                    anchors.right: parent.right
                    skin: Skin.body.activePanelButton
                    text: qsTr("Set")
                    onClicked: stamp.applyDate(editorBox.editDate)
                }
            }
            BaseButton {
                id: closeButton
                objectName: "closeButton"
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: stamp.skin.editorPadding
                image: Skin.imagePath(stamp.skin.closeBtn)
                onClicked: stamp.closeEditor()
            }
        }
    }
}
