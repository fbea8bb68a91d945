import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// A log shown as a graph or as a table, with a range box and the export
// button in the sub-header. The graph comes first.
BasePanel {
    id: panel

    property var presenter: null
    property url graphImage: ""
    property var tableModel: null
    property var tableSectionSizes: []
    property bool tableFlickable: false
    property bool showTable: false
    readonly property alias table: table
    readonly property var rangeNames: [qsTr("Last Hour"), qsTr("Last Day"), qsTr("Last Week"), qsTr("Last Year"),
                                       qsTr("All Data")]
    property var rangeModel: rangeNames
    property int rangeIndex: 0
    property bool rangeVisible: true
    property bool exportVisible: true

    signal exportClicked()

    function tableWidth() {
        var sum = 0
        for (var i = 0; i < tableSectionSizes.length; ++i)
            sum += Math.max(0, tableSectionSizes[i])
        return sum
    }

    subHeaderComponent: Component {
        Row {
            spacing: 10
            layoutDirection: Qt.RightToLeft
            PanelButton {
                objectName: "exportButton"
                width: 100
                height: Skin.body.panel.header.buttonSize
                text: qsTr("Export") + Presentation.translationToken
                visible: panel.exportVisible && Presentation.shell.exportSupported
                onClicked: panel.exportClicked()
            }
            ComboBox {
                id: rangeBox
                objectName: "rangeBox"
                width: 110
                visible: panel.rangeVisible
                model: panel.rangeModel
                currentIndex: panel.rangeIndex
                onCurrentIndexChanged: panel.rangeIndex = currentIndex
                Connections {
                    target: panel
                    function onRangeIndexChanged() { rangeBox.currentIndex = panel.rangeIndex }
                }
            }
            // Kept in line with the shown view: after a reset and on
            // leaving edit mode.
            Connections {
                target: panel
                function onShowTableChanged() { viewToggle.checked = panel.showTable }
                function onEditModeChanged() { if (!panel.editMode) viewToggle.checked = panel.showTable }
            }
            ToggleSwitch {
                id: viewToggle
                objectName: "viewToggle"
                leftButtonImage: Skin.imagePath(Skin.body.logViewToggle.graphIcon)
                rightButtonImage: Skin.imagePath(Skin.body.logViewToggle.tableIcon)
                checked: panel.showTable
                onCheckedChanged: panel.showTable = checked
            }
        }
    }

    Image {
        objectName: "graphImage"
        anchors.fill: parent
        anchors.margins: Skin.body.panel.padding
        visible: !panel.showTable
        fillMode: Image.PreserveAspectFit
        source: panel.graphImage
        cache: false
    }
    Flickable {
        id: flickable
        anchors.fill: parent
        anchors.margins: Skin.body.panel.padding
        visible: panel.showTable
        clip: true
        interactive: panel.tableFlickable
        contentWidth: panel.tableFlickable ? Math.max(width, panel.tableWidth()) : width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds

        TableGrid {
            id: table
            objectName: "logTable"
            width: flickable.contentWidth
            height: flickable.height
            model: panel.tableModel
            sectionSizes: panel.tableSectionSizes
            sortingEnabled: false
            deSelectEnabled: true
            currentIndex: -1
        }
    }
    ScrollBar {
        visible: panel.tableFlickable && panel.showTable
        flickable: flickable
        orientation: Qt.Horizontal
        anchors.left: flickable.left
        anchors.right: flickable.right
        anchors.bottom: flickable.bottom
    }
}
