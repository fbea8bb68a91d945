import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import "../Util/PortRows.js" as PortRows

// The serial ports beside the current port's settings; every valid edit is
// written at once.
Item {
    id: page

    property var presenter: Presentation.serialPortsSettingsPresenter
    property Item panel: null
    property bool commAddressAllowed: false
    readonly property alias grid: grid
    readonly property alias browser: browser

    function buildRows() {
        if (!presenter)
            return
        commAddressAllowed = presenter.commAddressAllowed
        browser.model = []
        browser.model = PortRows.serialRows(presenter, true)
    }
    function setTitle() {
        if (panel)
            panel.title = qsTr("SERIAL PORT SETTINGS") + Presentation.translationToken
    }
    function changed(row, value, editor) {
        if (row === 2) {
            value = parseInt(value, 10)
            if (isNaN(value) || value <= 0 || value > 255) {
                editor.isValid = false
                return
            }
        }
        PortRows.writeSerial(presenter, row, value)
        // The presenter knows which of its types take an address.
        if (row === 1)
            commAddressAllowed = presenter.commAddressAllowed
    }

    onPanelChanged: {
        if (!panel)
            return
        setTitle()
        if (presenter)
            presenter.currentIndex = 0
        buildRows()
    }

    Connections {
        target: page.presenter
        function onCurrentIndexChanged() { page.buildRows() }
    }
    Connections {
        target: Presentation.gettingStartedWizard
        function onReloadOptions() { page.buildRows() }
    }
    Connections {
        target: Presentation
        function onTranslationTokenChanged() { page.setTitle() }
    }

    TableGrid {
        id: grid
        objectName: "portGrid"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.bottom: buttons.top
        anchors.margins: Skin.body.panel.body.padding
        width: parent.width / 2 - Skin.drawer.gettingStarted.spacing
        model: page.presenter ? page.presenter.serialPorts : null
        sortingEnabled: false
        currentIndex: page.presenter ? page.presenter.currentIndex : -1
        sectionSizes: [width / 2, width / 2]
        delegate: TableDelegate {
            gridLinesVisible: false
            onClicked: if (page.presenter) page.presenter.currentIndex = rowIndex
        }
    }

    PropertyBrowser {
        id: browser
        objectName: "serialBrowser"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.bottom: buttons.top
        anchors.margins: Skin.body.panel.body.padding
        width: parent.width / 2 - Skin.drawer.gettingStarted.leftPadding
        propertyColumnWidth: width / 2
        headerModel: [qsTr("Property") + Presentation.translationToken, qsTr("Value") + Presentation.translationToken]
        delegate: PropertyEditor {
            id: editor
            enabled: rowIndex !== 2 || page.commAddressAllowed
            opacity: enabled ? 1 : Skin.body.panelButton.disabledButtonOpacity
            onPropertyValueChanged: page.changed(Number(fieldId), value, editor)
        }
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
            objectName: "nextButton"
            width: 120
            skin: Skin.body.activePanelButton
            text: qsTr("Next") + Presentation.translationToken
            onClicked: page.panel.next()
        }
    }
}
