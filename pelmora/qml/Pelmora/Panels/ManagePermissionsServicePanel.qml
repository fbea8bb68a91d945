import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// Edits the PIN of one role. The shell decides which PINs are refused, so
// that the roles stay ordered; a refused PIN is never written.
BasePanel {
    id: panel

    // 0 operator, 1 administrator, any other value service.
    property int selectedRole: 0
    readonly property int pinSetting: settingFor(selectedRole)
    readonly property string roleName: {
        Presentation.translationToken // read again after a language switch
        return Presentation.settings.settingLabel(pinSetting)
    }
    property string storedPin
    property bool editing: false
    // A PIN is four digits; the operator's and administrator's may be empty.
    readonly property bool textValid: /^([0-9]{4})?$/.test(editor.text)
    readonly property alias editor: editor
    property QtObject warningBox: null
    property bool _loading: false

    function settingFor(role) {
        return role === 0 ? ISettings.PinOperator : role === 1 ? ISettings.PinAdmin : ISettings.PinService
    }
    // Shows the stored PIN and leaves editing.
    function reload() {
        var value = Presentation.settings.settingValue(settingFor(selectedRole))
        storedPin = value === undefined || value === null ? "" : String(value)
        _loading = true
        editor.text = storedPin
        _loading = false
        editing = false
        if (warningBox)
            warningBox.hide()
    }
    // Restores the stored PIN and shows why the edit was refused.
    function refuse(warning) {
        _loading = true
        editor.text = storedPin
        _loading = false
        editing = false
        if (warningBox)
            warningBox.hide()
        warningBox = warningComponent.createObject(flyoutFog, {
            title: qsTr("WARNING"), text: warning, buttonModel: [{ name: qsTr("OK") }]
        })
    }
    function checkText(text) {
        if (_loading)
            return
        var warning = Presentation.shell.pinChangeWarning(selectedRole, text)
        if (warning !== "") {
            refuse(warning)
            return
        }
        editing = text !== storedPin
    }
    function save() {
        if (!editing || !textValid)
            return
        var role = selectedRole
        // The role or the other PINs may have changed since the PIN was typed.
        var warning = Presentation.shell.pinChangeWarning(role, editor.text)
        if (warning !== "") {
            refuse(warning)
            return
        }
        var endsDefaultLogin = storedPin === "" && editor.text !== ""
        if (!Presentation.settings.setSettingValue(settingFor(role), editor.text)) {
            reload()
            return
        }
        var shell = Presentation.shell
        if (endsDefaultLogin && (role === 0 || role === 1)
                && shell.userRole === (role === 0 ? IShellPresenter.OperatorRole : IShellPresenter.AdminRole))
            Presentation.auditLog.login(shell.userRole)
        editing = false
        reload()
    }

    title: roleName.toUpperCase()
    onSelectedRoleChanged: reload()
    onResetPanel: reload()

    Component {
        id: warningComponent
        MessageBox {}
    }

    Column {
        anchors.fill: parent
        anchors.margins: Skin.body.panel.padding
        spacing: Skin.body.panel.padding

        ListHeader {
            width: parent.width
            model: [qsTr("Property") + Presentation.translationToken, qsTr("Value") + Presentation.translationToken]
            sectionSizes: [width / 2, width / 2]
            sortingEnabled: false
        }
        Row {
            width: parent.width
            TextCustom {
                objectName: "caption"
                width: parent.width / 2
                anchors.verticalCenter: parent.verticalCenter
                text: panel.roleName
                color: Skin.body.text.fontColor
                font.pixelSize: Skin.body.text.fontSize
                font.family: Skin.body.text.fontName
            }
            LineEdit {
                id: editor
                objectName: "pinEditor"
                width: parent.width / 2
                type: "int"
                title: panel.roleName
                caption: panel.roleName
                passwordMode: true
                allowEmptyValue: panel.pinSetting !== ISettings.PinService
                isValid: panel.textValid
                onTextChanged: panel.checkText(text)
                // The keyboard opens empty: the digits typed are the new PIN,
                // never appended to the hidden old one.
                onKeyboardChanged: if (keyboard) keyboard.text = ""
            }
        }
    }

    Row {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Skin.body.panel.padding
        spacing: Skin.body.panel.padding
        PanelButton {
            objectName: "cancelButton"
            enabled: panel.editing
            text: qsTr("Cancel") + Presentation.translationToken
            onClicked: panel.reload()
        }
        PanelButton {
            objectName: "saveButton"
            skin: Skin.body.activePanelButton
            enabled: panel.editing && panel.textValid
            text: qsTr("Save") + Presentation.translationToken
            onClicked: panel.save()
        }
    }
}
