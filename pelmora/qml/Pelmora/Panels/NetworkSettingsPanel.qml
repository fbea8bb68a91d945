import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import "../Util/PortRows.js" as PortRows

// The selected interface's live status and settings. Administrators and
// service users edit; edits wait in a cache until Save, which writes the
// address rows before a switch to Static (which needs them) and clears them
// after a switch to DHCP. Save waits while a shown editor holds an invalid
// entry, or while Static lacks an address or a mask.
BasePanel {
    id: panel

    property var presenter: Presentation.networkSettingsPresenter
    // Edited value by row number.
    property var cache: []
    property bool edit: false
    property var shown: []
    // Whether each row's editor shows an invalid entry, by row number; a
    // hidden row does not count.
    property var invalidRows: []
    readonly property bool invalid: {
        for (var i = 0; i < invalidRows.length; ++i)
            if (invalidRows[i] === true && shown[i] !== false)
                return true
        return missingStaticAddress
    }
    // Static chosen without an address or a mask to go with it.
    readonly property bool missingStaticAddress: ethernet && browser.model.length > 4
                                                 && Number(shownValue(2)) === 1
                                                 && (shownValue(3) === "" || shownValue(4) === "")
    property string statusText: ""
    property string ipText: ""
    readonly property bool mayEdit: Presentation.shell.userRole
                                    >= Presentation.shell.roleFor(IShellPresenter.ChangeNetworkSettings)
    readonly property bool ethernet: presenter !== null && presenter.type === 0
    readonly property alias browser: browser
    readonly property alias saveButton: saveButton
    readonly property alias cancelButton: cancelButton

    function readTexts() {
        if (!presenter)
            return
        var live = PortRows.liveTexts(presenter)
        statusText = live.status
        ipText = live.ip
    }
    function revert() {
        cache = []
        invalidRows = []
        if (presenter) {
            var rows = PortRows.networkRows(presenter)
            shown = PortRows.networkVisibility(rows)
            browser.model = []
            browser.model = rows
        }
        edit = false
    }
    function hasEntries(list) {
        for (var i = 0; i < list.length; ++i)
            if (list[i] !== undefined)
                return true
        return false
    }
    // A row's value as the editor shows it: the edit, else the stored one.
    function shownValue(row) {
        var value = cache[row] !== undefined ? cache[row] : browser.model[row]["default"]
        return value === undefined || value === null ? "" : value
    }
    function store(list, row, value) {
        list[row] = value != browser.model[row]["default"] ? value : undefined
    }
    // Returns false for a value the editor must show as invalid.
    function changed(row, value, editor) {
        shown = PortRows.updateVisibility(browser.model, shown, row, value)
        if (!ethernet && row === 1) {
            value = parseInt(value, 10)
            if (isNaN(value) || !presenter.isBitRateValid(value)) {
                editor.isValid = false
                return
            }
        }
        var list = cache.slice()
        store(list, row, value)
        cache = list
        edit = hasEntries(list)
    }
    function markInvalid(row, bad) {
        var list = invalidRows.slice()
        list[row] = bad
        invalidRows = list
    }
    function save() {
        if (invalid)
            return
        var p = presenter
        if (ethernet) {
            // Only a switch to DHCP clears the static address, mask and
            // gateway, once the interface is no longer static; a method
            // changed and changed back is no change.
            var toDhcp = cache[2] !== undefined && Number(cache[2]) === 0
            if (toDhcp) {
                p.currentIpConfig = 0
                p.currentIpAddr = ""
                p.currentNetMask = ""
                p.currentGateway = ""
                if (cache[0] !== undefined) p.currentStatus = cache[0]
            } else {
                if (cache[3] !== undefined) p.currentIpAddr = cache[3]
                if (cache[4] !== undefined) p.currentNetMask = cache[4]
                if (cache[5] !== undefined) p.currentGateway = cache[5]
                if (cache[0] !== undefined) p.currentStatus = cache[0]
                p.currentIpConfig = cache[2] !== undefined ? cache[2] : p.currentIpConfig
            }
        } else {
            if (cache[1] !== undefined) p.currentBitrate = parseInt(cache[1], 10)
            if (cache[0] !== undefined) p.currentStatus = cache[0]
        }
        revert()
    }

    title: qsTr("Network Interface SETTINGS") + Presentation.translationToken
    // Also on every showing: rows built while hidden would not be laid out.
    onResetPanel: {
        revert()
        readTexts()
    }

    Connections {
        target: panel.presenter
        function onSelectedInterfaceChanged() {
            panel.revert()
            panel.readTexts()
        }
    }
    Timer {
        interval: 5000
        repeat: true
        running: panel.presenter !== null && panel.presenter.selectedInterface >= 0 && browser.visible
        onTriggered: panel.readTexts()
    }

    Column {
        id: info
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 10
        spacing: 5
        Row {
            width: parent.width
            Label {
                width: parent.width / 2
                text: qsTr("Interface Status") + Presentation.translationToken
            }
            Label {
                objectName: "statusText"
                text: panel.statusText
            }
        }
        Row {
            width: parent.width
            visible: panel.ethernet && panel.presenter.currentIpConfig === 0
            Label {
                width: parent.width / 2
                text: qsTr("Current IP Address") + Presentation.translationToken
            }
            Label {
                objectName: "ipText"
                text: panel.ipText
            }
        }
    }

    PropertyBrowser {
        id: browser
        objectName: "networkBrowser"
        anchors.top: info.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        anchors.margins: 10
        interactive: false
        propertyColumnWidth: width / 2
        delegate: PropertyEditor {
            id: editor
            visible: panel.shown[rowIndex] !== false
            enabled: visible && panel.mayEdit
            onPropertyValueChanged: panel.changed(Number(fieldId), value, editor)
            onIsValidChanged: panel.markInvalid(rowIndex, !isValid)
        }
    }

    Label {
        objectName: "staticHint"
        anchors.left: parent.left
        anchors.right: footer.left
        anchors.verticalCenter: footer.verticalCenter
        anchors.margins: 10
        visible: panel.missingStaticAddress && panel.mayEdit
        wrapMode: Text.Wrap
        color: "red"
        text: qsTr("A static address needs an IP address and a net mask.") + Presentation.translationToken
    }

    Row {
        id: footer
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        spacing: 10
        visible: panel.mayEdit
        PanelButton {
            id: cancelButton
            objectName: "cancelButton"
            width: 70
            enabled: panel.edit || panel.invalid
            text: qsTr("Cancel") + Presentation.translationToken
            onClicked: panel.revert()
        }
        PanelButton {
            id: saveButton
            objectName: "saveButton"
            width: 70
            skin: Skin.body.activePanelButton
            enabled: panel.edit && !panel.invalid
            text: qsTr("Save") + Presentation.translationToken
            onClicked: panel.save()
        }
    }
}
