import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The selected alarm's details with its comments, or, while several alarms
// are selected, a plain list of them. What operators may do (troubleshoot,
// thresholds, clearing, acknowledging, comments) is hidden from observers.
BasePanel {
    id: panel

    property var listPresenter: Presentation.alarmListPanel
    property var presenter: Presentation.alarmDetailsPanel
    readonly property int userRole: Presentation.shell ? Presentation.shell.userRole : 0
    readonly property bool operator: userRole >= IShellPresenter.OperatorRole
    readonly property bool multipleMode: !!listPresenter && listPresenter.selection.length > 1
    readonly property alias commentsField: commentsField

    signal troubleshootRequest()
    signal detailsRequest()

    function close() {
        if (listPresenter)
            listPresenter.clearSelection()
        closeButtonClicked()
    }
    function clearAlarm() {
        if (!presenter)
            return
        presenter.clearAlarm()
        if (!listPresenter)
            return
        listPresenter.clearSelection()
        var view = listPresenter.activeAlarmListModel
        listPresenter.selectAlarm(view ? view.sourceRow(0) : -1)
    }
    // A unit without the thresholds screen offers no way to it.
    function thresholdsScreenExists() {
        var shell = Presentation.shell
        if (!shell)
            return false
        shell.supportedScreens // a dependency of the binding
        return shell.isSupportedScreen(IShellPresenter.Thresholds)
    }
    function showThresholds() {
        if (thresholdsScreenExists())
            Presentation.shell.currentScreen = IShellPresenter.Thresholds
    }
    function readComments() {
        var text = presenter ? presenter.comments : ""
        if (commentsField.text !== text)
            commentsField.text = text
    }

    title: qsTr("EVENT DETAILS") + Presentation.translationToken
    isOverlay: true
    onResetPanel: readComments()

    Connections {
        target: panel.presenter
        function onCommentsChanged() { panel.readComments() }
    }

    Item {
        id: single
        objectName: "singleMode"
        anchors.fill: parent
        anchors.margins: 10
        anchors.bottomMargin: buttons.height + 20
        visible: !panel.multipleMode

        DetailsTable {
            id: details
            objectName: "detailsTable"
            width: parent.width
            anchors.top: parent.top
            anchors.bottom: commentsLabel.top
            anchors.bottomMargin: 10
            model: panel.presenter ? panel.presenter.alarmDetailsModel : null
            headerHeight: 0
            delegate: AlarmDetailsDelegate {
                acknowledgeButtonVisible: panel.operator && !!panel.presenter
                                          && panel.presenter.acknowledgeAlarmButtonVisible
                onDetailsButtonClicked: panel.detailsRequest()
                onAcknowledgeButtonClicked: if (panel.presenter) panel.presenter.acknowledgeAlarm()
            }
        }
        TextCustom {
            id: commentsLabel
            anchors.bottom: commentsBox.top
            anchors.bottomMargin: 5
            visible: !!panel.presenter && panel.presenter.commentsVisible
            text: qsTr("Comments") + Presentation.translationToken
            color: Skin.body.text.fontColor
            font.pixelSize: Skin.body.text.fontSize
            font.family: Skin.body.text.fontName
        }
        Item {
            id: commentsBox
            objectName: "commentsBox"
            width: parent.width
            height: Skin.drawer.alarmPane.commentsHeight
            anchors.bottom: parent.bottom
            visible: commentsLabel.visible
            LineEdit {
                id: commentsField
                objectName: "commentsField"
                anchors.fill: parent
                multilineMode: true
                wrapMode: Text.WordWrap
                allowEmptyValue: true
                readOnly: !panel.operator
                title: qsTr("Comments") + Presentation.translationToken
                onTextChanged: {
                    if (panel.presenter && !readOnly && text !== panel.presenter.comments)
                        panel.presenter.comments = text
                }
            }
        }
    }

    TableGrid {
        id: selectedList
        objectName: "selectedAlarmList"
        anchors.fill: single
        visible: panel.multipleMode
        model: panel.listPresenter ? panel.listPresenter.selectedAlarmListModel : null
        sectionSizes: [75, 75, 50, -1]
        sortingEnabled: false
        delegate: TableDelegate {
            readonly: true
        }
    }

    // From the right edge, on further lines where the panel is too narrow:
    // the first button listed is the rightmost.
    Flow {
        id: buttons
        objectName: "detailsButtons"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        spacing: 10
        layoutDirection: Qt.RightToLeft
        PanelButton {
            objectName: "closeDetailsButton"
            width: Math.min(implicitWidth, buttons.width)
            text: qsTr("Close") + Presentation.translationToken
            onClicked: panel.close()
        }
        PanelButton {
            objectName: "clearButton"
            width: Math.min(implicitWidth, buttons.width)
            visible: panel.operator && !!panel.presenter && panel.presenter.clearAlarmButtonVisible
            text: qsTr("Clear") + Presentation.translationToken
            onClicked: panel.clearAlarm()
        }
        PanelButton {
            objectName: "thresholdButton"
            width: Math.min(implicitWidth, buttons.width)
            visible: panel.operator && !!panel.presenter && panel.presenter.thresholdButtonVisible
                     && panel.thresholdsScreenExists()
            text: qsTr("Threshold") + Presentation.translationToken
            onClicked: panel.showThresholds()
        }
        PanelButton {
            objectName: "troubleshootButton"
            width: Math.min(implicitWidth, buttons.width)
            visible: panel.operator && !panel.multipleMode
            text: qsTr("Troubleshoot") + Presentation.translationToken
            onClicked: panel.troubleshootRequest()
        }
    }
}
