import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import "../Util"
import "../ParameterButtons"

// The unit's status: a graphic view (parameter buttons above the health
// gauge or health bar, or the presenter's own graphic) and a text view (the
// status list as a tree), switched in the sub-header.
BasePanel {
    id: panel

    property bool viewOnly: false
    property bool configure: false
    property bool textView: false
    readonly property var presenter: Presentation.statusPanel
    readonly property var control: Presentation.statusControl
    readonly property var bar: Presentation.statusBarControl
    property bool buttonsSupported: false
    property bool gaugeSupported: false
    property bool barSupported: false
    readonly property bool textSupported: presenter ? presenter.textSupported : false
    readonly property var treeSkin: Skin.body.treeGrid
    readonly property alias graphicItem: graphicLoader.item
    readonly property real builtInWidth: {
        var screen = panelScreen()
        var half = screen && screen.contentWd !== undefined ? screen.contentWd / 2 : 316
        return Math.max(316, half)
    }

    signal topPressed()
    signal bottomPressed()
    signal centerPressed()

    function readSupport() {
        var s = Presentation.shell
        buttonsSupported = s.isSupportedComponent(IShellPresenter.ParameterButtonsComponent)
        gaugeSupported = s.isSupportedComponent(IShellPresenter.HealthGaugeComponent)
        barSupported = s.isSupportedComponent(IShellPresenter.HealthBarComponent)
    }
    // Whether the user's role may run the operation, as the role table says.
    function mayRun(operation) {
        return Presentation.shell.userRole >= Presentation.shell.roleFor(operation)
    }
    function chooseGraphic() {
        var url = presenter && presenter.graphicQml ? presenter.graphicQml.toString() : ""
        if (url !== "") {
            graphicLoader.sourceComponent = undefined
            graphicLoader.source = url
        } else {
            graphicLoader.source = ""
            graphicLoader.sourceComponent = builtInGraphic
        }
    }
    function closeOverlays() {
        var screen = panelScreen()
        if (!screen)
            return
        screen.leftOverlayPanel = undefined
        screen.rightOverlayPanel = undefined
    }
    // The setup screen is the unit's only where the shell lists it (a unit
    // without a transformer has none): the gesture then does nothing.
    function gaugeSetupExists() {
        var shell = Presentation.shell
        return !!shell && shell.isSupportedScreen(IShellPresenter.ConfigureStatusGauge)
    }
    function openGaugeSetup() {
        if (!gaugeSetupExists())
            return
        editMode = false
        var screen = panelScreen()
        if (screen && typeof screen.endEditMode === "function")
            screen.endEditMode()
        Presentation.shell.currentScreen = IShellPresenter.ConfigureStatusGauge
    }
    // Progress of a gauge meter: the routed percent when it can be shown.
    function progressOf(asPercent, available, percent) {
        return asPercent && available ? percent : 0
    }

    title: (presenter && presenter.customTitle ? presenter.title : qsTr("UNIT STATUS"))
           + Presentation.translationToken
    subHeaderComponent: Component {
        ToggleSwitch {
            objectName: "viewSwitch"
            visible: panel.textSupported
            leftButtonImage: Skin.imagePath("status.png")
            rightButtonImage: Skin.imagePath("event-log.png")
            checked: panel.textView
            onCheckedChanged: panel.textView = checked
        }
    }

    onResetPanel: {
        editMode = false
        closeOverlays()
    }
    onEditModeChanged: {
        if (!editMode && textSupported && graphicLoader.item)
            textView = !graphicArea.visible
    }
    onTextSupportedChanged: if (!textSupported) textView = false
    onTextViewChanged: if (textView) statusList.model = presenter ? presenter.statusListModel : null
    Component.onCompleted: {
        readSupport()
        chooseGraphic()
        if (presenter && presenter.sectionSizes.length < 3)
            presenter.sectionSizes = [treeSkin.rowHeight, 240, -1]
    }

    Connections {
        target: Presentation.shell
        function onSupportedComponentsChanged() { panel.readSupport() }
    }
    Connections {
        target: panel.presenter
        function onGraphicQmlChanged() { panel.chooseGraphic() }
    }

    Item {
        id: graphicArea
        objectName: "graphicArea"
        anchors.fill: parent
        visible: !panel.textView
        onVisibleChanged: if (!visible) panel.closeOverlays()

        MouseArea {
            anchors.fill: parent
            onPressAndHold: if (!panel.viewOnly && panel.mayRun(IShellPresenter.ChangeLayout)) panel.editMode = true
            onClicked: if (panel.editMode) panel.editMode = false
        }
        Flickable {
            anchors.fill: parent
            contentWidth: graphicLoader.width
            contentHeight: graphicLoader.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Loader {
                id: graphicLoader
                objectName: "graphicLoader"
                x: Math.max(0, (graphicArea.width - width) / 2)
                onLoaded: {
                    var screen = panel.panelScreen()
                    if (!screen || panel.viewOnly)
                        return
                    var w = sourceComponent === builtInGraphic ? panel.builtInWidth : item.width
                    if (typeof screen.resizePanel === "function")
                        screen.resizePanel(panel, w, panel.height)
                    if (typeof screen.endEditMode === "function")
                        screen.endEditMode()
                }
            }
        }
    }

    Component {
        id: builtInGraphic
        Column {
            objectName: "builtInGraphic"
            width: panel.builtInWidth
            height: Math.max(340, implicitHeight)
            spacing: 10

            Item {
                width: 1
                height: 1
            }
            ParameterButtonsArea {
                id: buttonArea
                objectName: "parameterButtons"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: panel.buttonsSupported
                hostPanel: panel
                maxWidth: parent.width - 20
                editMode: panel.editMode
                onEditModeRequested: panel.editMode = true
            }
            Item {
                objectName: "statusControlArea"
                width: parent.width
                height: visible ? (gauge.visible ? gauge.height : barControl.visible ? barControl.height : 0) : 0
                visible: panel.presenter ? panel.presenter.isStatusControlVisible : false

                SystemStatusControl {
                    id: gauge
                    objectName: "healthGauge"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: panel.gaugeSupported
                    readOnly: true
                    viewOnly: true
                    configure: panel.configure
                    editMode: panel.editMode
                    readonly property var c: panel.control
                    topProgress: c ? panel.progressOf(c.supportsTopAsPercent, c.isTopAvailable, c.topPercent) : 0
                    topValue: c ? c.topValue : 0
                    topUnavailable: c ? !c.isTopAvailable : true
                    topAsPrecent: c ? c.supportsTopAsPercent : false
                    topThresholdValue: c ? c.topWarning : 0
                    topCriticalRed: c ? c.topCritical : 0
                    topTitle: c ? c.topTitle : ""
                    topSubTitle: c ? c.topSubTitle : ""
                    topMeterForward: c ? c.topMeterDirection === IStatusControlPresenter.FrowardDirection : true
                    bottomProgress: c ? panel.progressOf(c.supportsBottomAsPercent, c.isBottomAvailable,
                                                         c.bottomPercent) : 0
                    bottomValue: c ? c.bottomValue : 0
                    bottomUnavailable: c ? !c.isBottomAvailable : true
                    bottomAsPrecent: c ? c.supportsBottomAsPercent : false
                    bottomThresholdValue: c ? c.bottomWarning : 0
                    bottomCriticalRed: c ? c.bottomCritical : 0
                    bottomTitle: c ? c.bottomTitle : ""
                    bottomSubTitle: c ? c.bottomSubTitle : ""
                    bottomMeterForward: c ? c.bottomMeterDirection === IStatusControlPresenter.FrowardDirection
                                          : false
                    onTopThresholdValueChanged: if (c && c.topWarning !== topThresholdValue) c.topWarning = topThresholdValue
                    onBottomThresholdValueChanged: {
                        if (c && c.bottomWarning !== bottomThresholdValue)
                            c.bottomWarning = bottomThresholdValue
                    }
                    onRemove: if (panel.presenter) panel.presenter.removeStatusControl()
                    onTopPressed: panel.topPressed()
                    onBottomPressed: panel.bottomPressed()
                    onCenterPressed: panel.centerPressed()
                    onLongPress: if (panel.mayRun(IShellPresenter.SetUpGauge)) panel.openGaugeSetup()
                    onCenterLongPressed: if (panel.mayRun(IShellPresenter.SetUpGauge)) panel.openGaugeSetup()
                }
                SystemStatusBarControl {
                    id: barControl
                    objectName: "healthBar"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: panel.barSupported && !gauge.visible
                    readonly property var b: panel.bar
                    readonly property string token: Presentation.translationToken
                    topBarValue: b ? b.topPercent : 0
                    topCritical: b ? b.topCritical : 0
                    topWarning: b ? b.topWarning : 0
                    phaseCritical: b ? b.phaseCritical : 0
                    phaseWarning: b ? b.phaseWarning : 0
                    topTitle: b ? b.topTitle + token : ""
                    phaseTitle: b ? b.phaseTitle + token : ""
                    phaseATitle: b ? b.phaseATitle + token : ""
                    phaseAValue: b ? b.phaseAValue : 0
                    firstAVal: b ? b.firstAVal + token : ""
                    firstAUnits: b ? b.firstAUnits + token : ""
                    firstASubUnits: b ? b.firstASubUnits + token : ""
                    secondAVal: b ? b.secondAVal + token : ""
                    secondAUnits: b ? b.secondAUnits + token : ""
                    secondASubUnits: b ? b.secondASubUnits + token : ""
                    phaseBTitle: b ? b.phaseBTitle + token : ""
                    phaseBValue: b ? b.phaseBValue : 0
                    firstBVal: b ? b.firstBVal + token : ""
                    firstBUnits: b ? b.firstBUnits + token : ""
                    firstBSubUnits: b ? b.firstBSubUnits + token : ""
                    secondBVal: b ? b.secondBVal + token : ""
                    secondBUnits: b ? b.secondBUnits + token : ""
                    secondBSubUnits: b ? b.secondBSubUnits + token : ""
                    phaseCTitle: b ? b.phaseCTitle + token : ""
                    phaseCValue: b ? b.phaseCValue : 0
                    firstCVal: b ? b.firstCVal + token : ""
                    firstCUnits: b ? b.firstCUnits + token : ""
                    firstCSubUnits: b ? b.firstCSubUnits + token : ""
                    secondCVal: b ? b.secondCVal + token : ""
                    secondCUnits: b ? b.secondCUnits + token : ""
                    secondCSubUnits: b ? b.secondCSubUnits + token : ""
                    onTopPressed: panel.topPressed()
                    onPhasePressed: panel.bottomPressed()
                    onLongPress: if (panel.mayRun(IShellPresenter.SetUpGauge)) panel.openGaugeSetup()
                }
            }
        }
    }

    Item {
        id: textArea
        objectName: "textArea"
        anchors.fill: parent
        visible: panel.textView
        readonly property var sizes: panel.presenter && panel.presenter.sectionSizes.length >= 3
                                     ? panel.presenter.sectionSizes : [panel.treeSkin.rowHeight, 240, -1]

        ListHeader {
            id: header
            anchors.top: parent.top
            width: parent.width
            sortingEnabled: false
            sectionSizes: textArea.sizes
            model: ["", qsTr("Datapoint") + Presentation.translationToken,
                    qsTr("Value") + Presentation.translationToken]
        }
        ListView {
            id: statusList
            objectName: "statusList"
            anchors.top: header.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            cacheBuffer: 4000
            delegate: Item {
                id: row
                readonly property int level: model.level !== undefined ? model.level : 1
                readonly property bool expandable: model.isExpandable === true
                objectName: "statusRow" + index
                width: ListView.view.width
                height: panel.treeSkin.rowHeight

                Image {
                    id: nodeIcon
                    x: panel.treeSkin.padding + Math.max(0, row.level - 1) * panel.treeSkin.delegate.indentWidth
                    anchors.verticalCenter: parent.verticalCenter
                    width: row.expandable ? panel.treeSkin.iconSize : 0
                    height: panel.treeSkin.iconSize
                    visible: row.expandable
                    source: row.expandable ? Skin.imagePath(model.isExpanded === true ? panel.treeSkin.expandedIcon
                                                                                      : panel.treeSkin.collapsedIcon)
                                           : ""
                }
                Rectangle {
                    id: dot
                    objectName: "statusDot"
                    anchors.left: nodeIcon.right
                    anchors.leftMargin: visible ? 4 : 0
                    anchors.verticalCenter: parent.verticalCenter
                    visible: model.itemType === IOneLinePresenter.ItemComponent
                    width: visible ? panel.treeSkin.iconSize * 0.75 : 0
                    height: width
                    radius: width / 2
                    readonly property var colors: Skin.body.alarmIndicator
                    color: model.status === 0 ? colors.okColor : model.status === 1 ? colors.warningColor
                         : model.status === 2 ? colors.faultColor : colors.unknownColor
                }
                TextCustom {
                    anchors.left: dot.right
                    anchors.leftMargin: 6
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(0, valueText.x - x - 4)
                    elide: Text.ElideRight
                    text: model.name !== undefined ? model.name : ""
                    color: panel.treeSkin.delegate.fontColor
                    font.pixelSize: panel.treeSkin.delegate.fontSize
                    font.family: panel.treeSkin.delegate.fontName
                }
                TextCustom {
                    id: valueText
                    x: Math.max(0, textArea.sizes[0]) + Math.max(0, textArea.sizes[1])
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - x - 4
                    elide: Text.ElideRight
                    text: model.value !== undefined && model.value !== null ? String(model.value) : ""
                    color: panel.treeSkin.delegate.fontColor
                    font.pixelSize: panel.treeSkin.delegate.fontSize
                    font.family: panel.treeSkin.delegate.fontName
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: row.expandable
                    onClicked: {
                        // The toggle resets the model, which destroys this
                        // row: nothing of its context is read after it.
                        var view = statusList
                        var row = index
                        var opening = model.isExpanded !== true
                        view.model.onToggleTreeItem(row)
                        view.positionViewAtIndex(row, opening ? ListView.Beginning : ListView.Contain)
                    }
                }
            }
        }
        ScrollBar {
            flickable: statusList
            anchors.top: statusList.top
            anchors.bottom: statusList.bottom
            anchors.right: statusList.right
        }
    }
}
