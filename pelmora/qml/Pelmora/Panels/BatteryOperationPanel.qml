import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// One battery operation: its status, its command and, below, the details
// table and a footnote. The presenter's operation properties are read by
// name; a presenter without them shows empty texts.
BasePanel {
    id: panel

    property var presenter: Presentation.batteryOperations
    property string statusLabel
    property string statusProperty
    property string commandLabel
    // The command row's control; a start/stop button by default.
    property Component commandComponent: startStopComponent
    property string startProperty
    property string startText
    property string stopText
    property string enabledProperty
    property string detailsHeader
    property string detailsProperty
    property string footnote
    property int footnoteSize: 14
    property real footerHeight: Skin.body.panel.padding
    readonly property bool started: value(startProperty, false) === true
    readonly property alias commandItem: commandLoader.item

    function value(name, fallback) {
        if (!presenter || name === "")
            return fallback
        var v = presenter[name]
        return v === undefined || v === null ? fallback : v
    }

    Column {
        id: column
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Skin.body.panel.padding
        spacing: 5

        ActionRow {
            label: panel.statusLabel
            BodyText {
                objectName: "statusText"
                width: 100
                horizontalAlignment: Text.AlignRight
                text: String(panel.value(panel.statusProperty, ""))
            }
        }
        ActionRow {
            label: panel.commandLabel
            Loader {
                id: commandLoader
                width: 100
                sourceComponent: panel.commandComponent
            }
        }
        BodyText {
            visible: panel.detailsHeader !== ""
            text: panel.detailsHeader
        }
    }
    TableGrid {
        id: details
        objectName: "detailsTable"
        visible: panel.detailsProperty !== ""
        anchors.top: column.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footnoteText.top
        anchors.margins: Skin.body.panel.padding
        model: panel.detailsProperty !== "" ? panel.value(panel.detailsProperty, null) : null
        headerHeight: 0
        sectionSizes: [width * 0.6, -1]
        sortingEnabled: false
        currentIndex: -1
        delegate: TableDelegate {
            height: Skin.body.propertyBrowser.rowHeight
            readonly: true
            selectionEnabled: false
            gridLinesVisible: false
        }
    }
    TextCustom {
        id: footnoteText
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        anchors.margins: Skin.body.panel.padding
        visible: panel.footnote !== ""
        height: visible ? implicitHeight : 0
        wrapMode: Text.WordWrap
        font.pixelSize: panel.footnoteSize
        color: Skin.body.text.fontColor
        text: panel.footnote
    }
    Item {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: panel.footerHeight
    }

    Component {
        id: startStopComponent
        PanelButton {
            objectName: "startStopButton"
            width: 100
            text: panel.started ? panel.stopText : panel.startText
            enabled: panel.enabledProperty === "" || panel.value(panel.enabledProperty, false) === true
            onClicked: if (panel.presenter) panel.presenter[panel.startProperty] = !panel.started
        }
    }
}
