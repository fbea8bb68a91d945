import QtQuick 2.4
import QelSkin 1.0

// A field edited through the on-screen keyboard: a click opens a
// KeyboardInput in flyoutFog, which writes the text back to targetRef.
Rectangle {
    id: field

    property var skin: Skin.body.lineEdit
    property string text
    property string placeholderText
    property bool multilineMode: false
    property real leftTextMargin: skin.padding
    property real rightTextMargin: skin.padding
    property real bottomTextMargin: skin.bottomPadding
    property color fontColor: skin.fontColor
    property color invalidFontColor: "red"
    property int fontSize: skin.fontSize
    property int fontWeight: Skin.header.defaultFontWeight
    property string fontName: Skin.header.defaultFontName
    property string title
    property string caption
    property string type: "text"
    property bool readOnly: false
    readonly property alias textEdit: label
    property Item nextField: null
    property var decimals
    property bool allowEmptyValue: false
    property int horizontalAlignment: Text.AlignLeft
    property int wrapMode: Text.NoWrap
    property bool keyboardPopupEnabled: true
    property string regExp
    // A text rule the program's C++ keeps, in place of regExp: an object
    // answering textRefusal(ruleKey, text) (why a text is refused, "" when
    // it is taken) and, where the text has a room, textFits(ruleKey, text),
    // which the keyboard stops at.
    property var rule: null
    property var ruleKey
    property string suffix
    property bool isValid: true
    // Says why an invalid text is refused (a range, say); "invalid" when
    // empty. The text itself stays, so that the user sees what to correct.
    property string invalidHint
    property var targetRef: field
    property bool passwordMode: false
    // The open keyboard, while there is one.
    property Item keyboard: null

    // The field after `from` in the "Next Field" chain that can take the
    // keyboard: read-only, disabled and hidden fields are passed over. Null
    // when no other field can.
    function editableNext(from) {
        var seen = [from]
        for (var next = from.nextField; next && seen.indexOf(next) < 0; next = next.nextField) {
            if (!next.readOnly && next.enabled && next.visible && next.keyboardPopupEnabled)
                return next
            seen.push(next)
        }
        return null
    }
    // Hands the open keyboard over to another field.
    function configureKeyboard(input, source) {
        input.title = source.title
        input.caption = source.caption !== "" ? source.caption : source.title
        input.type = source.type
        input.regExp = source.regExp
        input.rule = source.rule
        input.ruleKey = source.ruleKey
        input.decimals = source.decimals
        input.allowEmptyValue = source.allowEmptyValue
        input.multilineMode = source.multilineMode
        input.passwordMode = source.passwordMode
        input.target = source.targetRef
        input.nextFieldButtonVisible = editableNext(source) !== null
        input.text = source.text
    }
    function openKeyboard() {
        if (readOnly || !enabled || !keyboardPopupEnabled || keyboard)
            return null
        var input = keyboardComponent.createObject(flyoutFog)
        configureKeyboard(input, field)
        input.x = (flyoutFog.width - input.width) / 2
        input.y = (flyoutFog.height - input.height) / 2
        flyoutFog.fogVisible = true
        var current = field
        input.nextFieldClicked.connect(function() {
            var next = field.editableNext(current)
            if (!next)
                return
            current.keyboard = null
            current = next
            next.keyboard = input
            field.configureKeyboard(input, next)
            input.selectWholeText()
        })
        keyboard = input
        input.forceActiveFocus()
        input.selectWholeText()
        return input
    }

    implicitWidth: skin.width
    implicitHeight: multilineMode ? skin.multilineHeight : skin.height
    color: !isValid ? "white" : readOnly ? skin.readOnlyColor : skin.color
    border.width: skin.borderWidth
    border.color: skin.borderColor
    radius: skin.radius

    TextCustom {
        id: label
        objectName: "label"
        x: field.leftTextMargin
        width: field.width - 10 - field.leftTextMargin - (hint.visible ? hint.width + 5 : 0)
        y: field.multilineMode ? field.skin.padding : (field.height - height) / 2
        height: field.multilineMode ? field.height - field.skin.padding - field.bottomTextMargin : implicitHeight
        elide: field.multilineMode ? Text.ElideNone : Text.ElideRight
        wrapMode: field.multilineMode ? Text.Wrap : field.wrapMode
        horizontalAlignment: field.horizontalAlignment
        text: field.text === "" && field.isValid ? field.placeholderText
            : field.passwordMode ? field.text.replace(/./g, "*") + field.suffix
            : field.text + field.suffix
        color: !field.isValid ? field.invalidFontColor
             : field.text === "" ? field.skin.placeholderFontColor
             : field.readOnly ? field.skin.readOnlyFontColor : field.fontColor
        font.pixelSize: field.fontSize
        font.weight: field.fontWeight
        font.family: field.fontName
    }

    TextCustom {
        id: hint
        objectName: "invalidHint"
        anchors.right: parent.right
        anchors.rightMargin: field.rightTextMargin
        anchors.verticalCenter: label.verticalCenter
        visible: !field.isValid
        text: field.invalidHint !== "" ? field.invalidHint : qsTr("invalid")
        color: field.invalidFontColor
        font.pixelSize: Math.max(8, field.fontSize - 4)
        font.family: field.fontName
    }

    MouseArea {
        anchors.fill: parent
        enabled: !field.readOnly && field.keyboardPopupEnabled
        onClicked: field.openKeyboard()
    }

    Component {
        id: keyboardComponent
        KeyboardInput {}
    }
}
