import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import "../Util/PortRows.js" as PortRows

// The network interfaces beside the selected one's status and settings;
// every valid edit is written at once, Static once the interface has the
// address and mask it needs. Done saves and ends the wizard.
Item {
    id: page

    property var presenter: Presentation.networkSettingsPresenter
    property Item panel: null
    property var shown: []
    property string statusText: ""
    property string ipText: ""
    readonly property bool ethernet: presenter !== null && presenter.type === 0
    // Static chosen while the interface still lacks an address or a mask.
    property bool staticWaiting: false
    readonly property alias grid: grid
    readonly property alias browser: browser

    function readTexts() {
        if (!presenter)
            return
        var live = PortRows.liveTexts(presenter)
        statusText = live.status
        ipText = live.ip
    }
    function buildRows() {
        if (!presenter)
            return
        var rows = PortRows.networkRows(presenter)
        shown = PortRows.networkVisibility(rows)
        staticWaiting = false
        browser.model = []
        browser.model = rows
    }
    function setTitle() {
        if (panel)
            panel.title = qsTr("NETWORK SETTINGS") + Presentation.translationToken
    }
    function changed(row, value, editor) {
        shown = PortRows.updateVisibility(browser.model, shown, row, value)
        var p = presenter
        if (row === 0) {
            p.currentStatus = value
        } else if (!ethernet) {
            if (row !== 1)
                return
            var bitrate = parseInt(value, 10)
            if (isNaN(bitrate) || !p.isBitRateValid(bitrate)) {
                editor.isValid = false
                return
            }
            p.currentBitrate = bitrate
        } else if (row === 2) {
            staticWaiting = Number(value) === 1
            p.currentIpConfig = value
        } else if (row === 3) {
            p.currentIpAddr = value
        } else if (row === 4) {
            p.currentNetMask = value
        } else if (row === 5) {
            p.currentGateway = value
        }
        if (staticWaiting) {
            if (row !== 2)
                p.currentIpConfig = 1
            staticWaiting = p.currentIpConfig !== 1
        }
    }
    // The wizard saves; a refused save says why and stays on the page.
    function done() {
        panel.saveNetworkSettings(function() { panel.done() })
    }

    onPanelChanged: {
        if (!panel)
            return
        setTitle()
        if (presenter)
            presenter.selectedInterface = 0
        buildRows()
        readTexts()
    }

    Connections {
        target: page.presenter
        function onSelectedInterfaceChanged() {
            page.buildRows()
            page.readTexts()
        }
    }
    Connections {
        target: Presentation.gettingStartedWizard
        function onReloadOptions() { page.buildRows() }
    }
    Connections {
        target: Presentation
        function onTranslationTokenChanged() { page.setTitle() }
    }
    Timer {
        interval: 5000
        repeat: true
        running: page.presenter !== null && page.presenter.selectedInterface >= 0 && browser.visible
        onTriggered: page.readTexts()
    }

    TableGrid {
        id: grid
        objectName: "interfaceGrid"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.bottom: buttons.top
        anchors.margins: Skin.body.panel.body.padding
        width: parent.width / 2 - Skin.drawer.gettingStarted.spacing
        model: page.presenter ? page.presenter.networkInterfaceModel : null
        sortingEnabled: false
        currentIndex: page.presenter ? page.presenter.selectedInterface : -1
        sectionSizes: [width / 2, -1]
        delegate: TableDelegate {
            gridLinesVisible: false
            onClicked: if (page.presenter) page.presenter.selectedInterface = rowIndex
        }
    }

    Column {
        id: info
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: Skin.body.panel.body.padding
        width: browser.width
        spacing: 5
        Row {
            width: parent.width
            Label {
                width: parent.width / 2
                text: qsTr("Interface Status") + Presentation.translationToken
            }
            Label {
                objectName: "statusText"
                text: page.statusText
            }
        }
        Row {
            width: parent.width
            visible: page.ethernet && page.presenter.currentIpConfig === 0
            Label {
                width: parent.width / 2
                text: qsTr("Current IP Address") + Presentation.translationToken
            }
            Label {
                objectName: "ipText"
                text: page.ipText
            }
        }
    }

    PropertyBrowser {
        id: browser
        objectName: "networkBrowser"
        anchors.top: info.bottom
        anchors.right: parent.right
        anchors.bottom: buttons.top
        anchors.margins: Skin.body.panel.body.padding
        width: parent.width / 2 - Skin.drawer.gettingStarted.leftPadding
        interactive: false
        propertyColumnWidth: width / 2
        delegate: PropertyEditor {
            id: editor
            visible: page.shown[rowIndex] !== false
            enabled: visible
            onPropertyValueChanged: page.changed(Number(fieldId), value, editor)
        }
    }

    Label {
        objectName: "staticHint"
        anchors.left: browser.left
        anchors.right: buttons.left
        anchors.verticalCenter: buttons.verticalCenter
        anchors.rightMargin: Skin.drawer.buttonSpacing
        visible: page.staticWaiting
        wrapMode: Text.Wrap
        color: "red"
        text: qsTr("A static address needs an IP address and a net mask.") + Presentation.translationToken
    }

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Skin.drawer.gettingStarted.padding
        spacing: Skin.drawer.buttonSpacing
        PanelButton {
            objectName: "cancelButton"
            width: 120
            visible: Presentation.gettingStartedWizard.skipAllowed
            text: qsTr("Cancel") + Presentation.translationToken
            onClicked: page.panel.cancel()
        }
        PanelButton {
            objectName: "previousButton"
            width: 120
            text: qsTr("Previous") + Presentation.translationToken
            onClicked: page.panel.back()
        }
        PanelButton {
            objectName: "doneButton"
            width: 120
            skin: Skin.body.activePanelButton
            text: qsTr("Done") + Presentation.translationToken
            onClicked: page.done()
        }
    }
}
