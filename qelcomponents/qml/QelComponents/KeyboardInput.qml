import QtQuick 2.4
import QelSkin 1.0
import MaliitKeyboard 1.0

// The keyboard pop-up of a LineEdit: a text field over the on-screen
// keyboard in the layout that suits the field's type. Typed text is
// accepted only when the type's validator allows it; the return key is
// enabled only for an acceptable text. Where the field's rule gives the
// text a room, a user-perceived character (a letter with its marks) is
// taken or refused whole, and a refusal is said under the field, as is a
// key the validator refuses. Every keyboard has the same frame: the title
// line keeps its place when the field has no title, so that the buttons
// are always where they were.
FocusScope {
    id: input

    property var skin: Skin.body.keyboardInput
    property bool multilineMode: false
    property bool passwordMode: false
    property var target: null
    property string title
    property string caption: qsTr("Field Name")
    property bool nextFieldButtonVisible: false
    property bool clearButtonVisible: false
    property bool deleteButtonVisible: false
    property string text
    property string type: "text"
    property bool enableExtendedCharacters: false
    readonly property var numeric_types: ["int", "double", "ipv4", "ipv6", "netmask", "macaddress", "phone"]
    readonly property bool numericType: numeric_types.indexOf(type) >= 0
    // A hidden whole number is a PIN: digits only.
    property string keyboardId: !numericType ? (enableExtendedCharacters ? "en_us" : "text")
                              : type === "macaddress" || type === "ipv6" ? "hex_numeric"
                              : type === "int" && passwordMode ? "digits" : "numeric"
    readonly property bool letterLayout: keyboardId === "text" || keyboardId === "en_us"
    property string regExp
    // The field's text rule (see LineEdit.rule); it replaces regExp.
    property var rule: null
    property var ruleKey
    property var decimals
    property bool allowEmptyValue: false
    property var validator: null
    readonly property bool returnKeyEnabled: textAcceptable(text)
    readonly property var keyboardStyle: skin.keyboard.button
    // What the last refusal for want of room left out; "" once the text
    // changes again.
    property string refused
    // What the validator last refused. Said until text is taken out without
    // typing or set another way, not only until the next key: a whole
    // number's refused point followed by a 5 must not leave a silent 15.
    property string notTaken
    // The text typed at one place since the last other change: a mark that
    // does not fit takes the letter it was typed on out with it only when
    // that letter was typed in this run, never a letter the text had.
    property var typedRun: null

    signal nextFieldClicked()

    function selectWholeText() {
        var field = editor()
        field.cursorPosition = field.text.length
        if (!passwordMode)
            field.selectAll()
    }
    function editor() {
        return multilineMode ? multiLineField : singleLineField
    }
    function hide() {
        visible = false
        flyoutFog.fogVisible = false
        destroy()
    }
    function writeToTarget() {
        if (target)
            target.text = multilineMode ? text : text.replace(/\n/g, "")
    }
    function accept() {
        writeToTarget()
        hide()
    }
    function hasRule(name) {
        return rule !== null && rule !== undefined && typeof rule[name] === "function"
    }
    // Within the room of the field's rule: what the keys may add.
    function fits(t) {
        return !hasRule("textFits") || rule.textFits(ruleKey, t)
    }
    // Offers a new text for the field, in which the part from `head` to
    // `insertedEnd` is new, and `replaced` tells whether it replaced some of
    // the text. The validator refuses it whole, saying what was typed. Else
    // it is taken when it fits the room; otherwise the text stays, less the
    // part of the refused character typed just before (the letter a mark
    // was typed on), and the refusal is said. Returns where the cursor goes
    // when taken or trimmed, -1 when the text stays as it was.
    function offer(candidate, head, insertedEnd, replaced) {
        if (validator && !controller.validate(validator, candidate)) {
            if (insertedEnd > head) {
                refused = ""
                notTaken = candidate.slice(head, insertedEnd)
            }
            return -1
        }
        var run = typedRun
        var said = notTaken
        if (fits(candidate)) {
            text = candidate
            if (insertedEnd > head)
                notTaken = said
            if (insertedEnd === head)
                typedRun = null
            else if (!replaced && run && run.to === head)
                typedRun = { from: run.from, to: insertedEnd }
            else
                typedRun = { from: head, to: insertedEnd }
            return insertedEnd
        }
        var start = controller.characterStart(candidate, head)
        var end = controller.characterEnd(candidate, insertedEnd)
        var cursor = -1
        if (start < head && !replaced && run && run.from <= start && run.to === head) {
            text = text.slice(0, start) + text.slice(head)
            typedRun = start > run.from ? { from: run.from, to: start } : null
            cursor = start
        }
        refused = candidate.slice(start, end)
        return cursor
    }
    function textAcceptable(t) {
        if (hasRule("textRefusal")) {
            if (rule.textRefusal(ruleKey, t) !== "")
                return false
        } else if (regExp !== "") {
            try {
                if (!new RegExp("^(?:" + regExp + ")$").test(t))
                    return false
            } catch (e) {
                return false
            }
        }
        return !(keyboardId === "numeric" || keyboardId === "hex_numeric" || keyboardId === "digits") || t !== ""
                || allowEmptyValue
    }
    // The type's validator: integers, decimals, or the regular expression.
    function makeValidator() {
        if (validator)
            validator.destroy()
        validator = null
        if (multilineMode)
            return
        if (type === "int") {
            validator = intValidator.createObject(input)
        } else if (type === "double") {
            validator = doubleValidator.createObject(input)
            var places = parseInt(decimals)
            if (!isNaN(places) && places > 0)
                validator.decimals = places
        } else if (regExp !== "" && !hasRule("textRefusal")) {
            validator = regExpValidator.createObject(input, { regExp: new RegExp(regExp) })
        }
    }
    // Inserts a committed string at the cursor or over the selection, if the
    // result is still valid.
    function insertText(s) {
        var field = editor()
        var start = field.selectedText.length > 0 ? field.selectionStart : field.cursorPosition
        var end = field.selectedText.length > 0 ? field.selectionEnd : field.cursorPosition
        var candidate = text.slice(0, start) + s + text.slice(end)
        var cursor = offer(candidate, start, start + s.length, end > start)
        if (cursor >= 0)
            field.cursorPosition = cursor
        return cursor >= 0 && text === candidate
    }
    // Text typed into the field itself: offered as the keys' is (what
    // changed lies between the parts both texts share, an insertion ends at
    // the cursor); what is not taken leaves the field as the keyboard's text.
    function typedIntoField(field, fieldText, binding) {
        var before = text
        if (fieldText === before)
            return
        var head = 0
        while (head < before.length && head < fieldText.length && before.charAt(head) === fieldText.charAt(head))
            ++head
        var tail = 0
        while (tail < before.length - head && tail < fieldText.length - head
               && before.charAt(before.length - 1 - tail) === fieldText.charAt(fieldText.length - 1 - tail))
            ++tail
        var replaced = before.length - tail > head
        var insertedEnd = fieldText.length - tail
        var added = fieldText.length - before.length
        var cursor = field.cursorPosition
        if (!replaced && added > 0 && cursor >= added && cursor <= fieldText.length
                && fieldText.slice(0, cursor - added) + fieldText.slice(cursor) === before) {
            head = cursor - added
            insertedEnd = cursor
        }
        var at = offer(fieldText, head, insertedEnd, replaced)
        if (text === fieldText)
            return
        field.text = Qt.binding(binding)
        field.cursorPosition = at >= 0 ? at : head
    }
    function commit(s) {
        if (s === "\n" && !multilineMode) {
            if (returnKeyEnabled)
                accept()
            return
        }
        insertText(s)
    }
    // A sign is no correction of a refused key: its notice stays.
    function toggleSign() {
        var candidate = text.charAt(0) === "-" ? text.slice(1) : "-" + text
        if ((type !== "int" && type !== "double") || (validator && !controller.validate(validator, candidate))) {
            refused = ""
            notTaken = "-"
            return
        }
        var said = notTaken
        text = candidate
        notTaken = said
    }
    function applyLayout() {
        var branch = skin[keyboardId]
        keyboardArea.width = branch !== undefined && branch.keyboardWidth !== undefined ? branch.keyboardWidth
                                                                                        : skin.keyboard.width
        keyboardArea.height = skin.keyboard.height
        maliit_keyboard.init(keyboardStyle, keyboardArea.width, keyboardArea.height)
        maliit_keyboard.setActiveKeyboardId(keyboardId)
        languageBox.refresh()
        updateReturnKey()
    }
    function updateReturnKey() {
        var key = keys.getKeyItem("", "return")
        if (!key)
            return
        key.enabled = returnKeyEnabled
        key.opacity = returnKeyEnabled ? 1 : Skin.body.panelButton.disabledButtonOpacity
    }

    // Wide enough for the keys, a number's field and every button shown. A
    // text's field takes the width that is left, so the width never asks
    // the field's row, whose field follows the width: a hidden keyboard's
    // row would else lay itself out without end.
    width: Math.max(keyboardArea.width, numericType ? Skin.body.lineEdit.numericWidth : 0, buttonRow.implicitWidth)
           + 2 * skin.padding
    height: column.height + 2 * skin.padding
    onTypeChanged: makeValidator()
    onMultilineModeChanged: makeValidator()
    onRegExpChanged: makeValidator()
    onRuleChanged: makeValidator()
    onDecimalsChanged: makeValidator()
    onKeyboardIdChanged: applyLayout()
    // Any change of the text, the keys' or another (Clear, the next field),
    // ends the refusals' notice and the run of typed text; offer() and
    // toggleSign() set them again after their change.
    onTextChanged: {
        refused = ""
        notTaken = ""
        typedRun = null
        updateReturnKey()
    }
    onReturnKeyEnabledChanged: updateReturnKey()
    Component.onCompleted: {
        makeValidator()
        applyLayout()
        returnCheck.start()
    }

    Component { id: intValidator; IntValidator {} }
    Component { id: doubleValidator; DoubleValidator {} }
    Component { id: regExpValidator; RegExpValidator {} }

    // The keys are laid out after the keyboard shows; look at return again then.
    Timer {
        id: returnCheck
        interval: 100
        onTriggered: input.updateReturnKey()
    }

    Connections {
        target: maliit_editor
        function onCommitString(commit) {
            input.commit(commit)
        }
        function onPlusMinusToggle() {
            input.toggleSign()
        }
    }
    Connections {
        target: maliit_layout
        function onCountChanged() {
            input.updateReturnKey()
        }
    }

    Rectangle {
        anchors.fill: parent
        color: input.skin.color
        radius: 4
        // Presses inside the box stay with it.
        MouseArea { anchors.fill: parent }
    }

    Column {
        id: column
        x: input.skin.padding
        y: input.skin.padding
        width: input.width - 2 * input.skin.padding
        spacing: input.skin.spacing

        // Shown empty when the field has no title: its line keeps its room.
        TextCustom {
            objectName: "title"
            width: parent.width
            height: titleMetrics.height
            text: input.title
            elide: Text.ElideRight
            color: input.skin.fontColor
            font.pixelSize: input.skin.titleFontSize
            font.family: Skin.header.defaultFontName
        }
        TextCustom {
            objectName: "caption"
            width: parent.width
            text: input.caption
            elide: Text.ElideRight
            color: input.skin.fontColor
            font.pixelSize: input.skin.captionFontSize
            font.family: Skin.header.defaultFontName
        }
        Row {
            id: fieldRow
            spacing: input.skin.spacing
            anchors.horizontalCenter: parent.horizontalCenter

            Rectangle {
                id: fieldFrame
                // A number takes the keypad's width: an address such as
                // 192.168.10.25 shows whole.
                width: input.numericType ? Math.max(Skin.body.lineEdit.numericWidth, keyboardArea.width)
                                         : column.width - (languageBox.visible ? languageBox.width + fieldRow.spacing : 0)
                height: input.multilineMode ? input.skin.multilineFieldHeight : input.skin.fieldHeight
                color: input.skin.fieldColor
                border.width: Skin.body.lineEdit.borderWidth
                border.color: Skin.body.lineEdit.borderColor

                Flickable {
                    id: scroller
                    anchors.fill: parent
                    anchors.margins: Skin.body.lineEdit.padding
                    contentWidth: input.multilineMode ? width : singleLineField.contentWidth
                    contentHeight: input.multilineMode ? multiLineField.contentHeight : height
                    clip: true
                    interactive: false

                    // Keeps the cursor in view, with a little room below it.
                    function follow(r) {
                        if (r.x < contentX)
                            contentX = r.x
                        else if (r.x + r.width > contentX + width)
                            contentX = r.x + r.width - width
                        if (r.y < contentY)
                            contentY = r.y
                        else if (r.y + r.height + 6 > contentY + height)
                            contentY = r.y + r.height + 6 - height
                    }

                    TextInput {
                        id: singleLineField
                        objectName: "field"
                        visible: !input.multilineMode
                        focus: !input.multilineMode
                        width: Math.max(scroller.width, contentWidth)
                        height: scroller.height
                        verticalAlignment: TextInput.AlignVCenter
                        text: input.text
                        // Keys of a physical keyboard come straight here;
                        // typedIntoField holds them to the validator, as the
                        // on-screen keys are, and says what it refuses.
                        echoMode: input.passwordMode ? TextInput.Password : TextInput.Normal
                        passwordCharacter: "*"
                        cursorDelegate: input.passwordMode ? noCursor : null
                        color: input.skin.fieldFontColor
                        selectionColor: Skin.body.listGrid.bgColorSelected
                        font.pixelSize: input.skin.fieldFontSize
                        font.family: Skin.header.defaultFontName
                        // Typed past the rule's room: kept as it was.
                        onTextChanged: input.typedIntoField(singleLineField, text, function() { return input.text })
                        onCursorRectangleChanged: scroller.follow(cursorRectangle)
                        Keys.onReturnPressed: input.commit("\n")
                        Keys.onEnterPressed: input.commit("\n")
                    }
                    TextEdit {
                        id: multiLineField
                        objectName: "multiLineField"
                        visible: input.multilineMode
                        focus: input.multilineMode
                        width: scroller.width
                        wrapMode: TextEdit.Wrap
                        text: input.multilineMode ? input.text : ""
                        color: input.skin.fieldFontColor
                        selectionColor: Skin.body.listGrid.bgColorSelected
                        font.pixelSize: input.skin.fieldFontSize
                        font.family: Skin.header.defaultFontName
                        onTextChanged: {
                            if (input.multilineMode)
                                input.typedIntoField(multiLineField, text,
                                                     function() { return input.multilineMode ? input.text : "" })
                        }
                        onCursorRectangleChanged: scroller.follow(cursorRectangle)
                    }
                }
            }
            ComboBox {
                id: languageBox
                objectName: "languageBox"
                property var ids: []
                property bool refreshing: false
                function refresh() {
                    refreshing = true
                    var languages = maliit_keyboard.languages()
                    var list = []
                    var names = []
                    for (var id in languages) {
                        list.push(id)
                        names.push(languages[id])
                    }
                    ids = list
                    model = names
                    currentIndex = Math.max(0, list.indexOf(maliit_keyboard.activeKeyboardId))
                    refreshing = false
                }
                anchors.verticalCenter: parent.verticalCenter
                width: 200
                visible: input.letterLayout
                onCurrentIndexChanged: {
                    if (refreshing)
                        return
                    var id = ids[currentIndex]
                    if (id !== undefined && id !== maliit_keyboard.activeKeyboardId && input.letterLayout) {
                        maliit_keyboard.setActiveKeyboardId(id)
                        input.updateReturnKey()
                    }
                }
            }
        }

        // Why a key was not taken; the line keeps its room when empty.
        TextCustom {
            objectName: "notice"
            width: parent.width
            height: noticeMetrics.height
            text: input.refused !== "" ? qsTr("No room is left for \u201c%1\u201d").arg(input.refused)
                : input.notTaken !== "" ? qsTr("This field does not take \u201c%1\u201d").arg(input.notTaken) : ""
            elide: Text.ElideRight
            color: input.skin.noticeFontColor
            font.pixelSize: input.skin.captionFontSize
            font.family: Skin.header.defaultFontName
        }

        Item {
            id: keyboardArea
            objectName: "keyboardArea"
            anchors.horizontalCenter: parent.horizontalCenter

            MaliitKeyboard {
                id: keys
                objectName: "keyboard"
                style: input.keyboardStyle
                imageSource: Skin.imageSource
            }
            MaliitKeyboardExtended {
                objectName: "extendedKeyboard"
                style: input.keyboardStyle
                imageSource: Skin.imageSource
                z: 5
                x: keys.longKey ? Math.max(0, Math.min(keyboardArea.width - width,
                                                       keys.longKey.x + (keys.longKey.width - width) / 2)) : 0
                y: keys.longKey ? keys.longKey.y - height : 0
            }
        }

        Row {
            id: buttonRow
            objectName: "buttons"
            anchors.right: parent.right
            spacing: input.skin.spacing

            PanelButton {
                objectName: "clearButton"
                visible: input.clearButtonVisible
                text: qsTr("Clear")
                onClicked: input.text = ""
            }
            PanelButton {
                objectName: "deleteButton"
                visible: input.deleteButtonVisible
                text: qsTr("Delete")
                onClicked: {
                    input.forceActiveFocus()
                    maliit_editor.simulateKeyPressed(Qt.Key_Backspace)
                }
            }
            PanelButton {
                objectName: "nextButton"
                visible: input.nextFieldButtonVisible
                text: qsTr("Next Field")
                // It comes and goes before Cancel: the buttons take their
                // places at once, so that a press lands on the one it sees.
                onVisibleChanged: buttonRow.forceLayout()
                onClicked: {
                    input.writeToTarget()
                    input.nextFieldClicked()
                }
            }
            // Cancel and OK close the row on every keyboard, in this
            // order, whatever the row holds before them.
            PanelButton {
                objectName: "cancelButton"
                text: qsTr("Cancel")
                onClicked: input.hide()
            }
            PanelButton {
                objectName: "okButton"
                skin: Skin.body.activePanelButton
                text: qsTr("OK")
                onClicked: input.accept()
            }
        }
    }

    FontMetrics {
        id: titleMetrics
        font.pixelSize: input.skin.titleFontSize
        font.family: Skin.header.defaultFontName
    }
    FontMetrics {
        id: noticeMetrics
        font.pixelSize: input.skin.captionFontSize
        font.family: Skin.header.defaultFontName
    }
    Component {
        id: noCursor
        Item {}
    }
}
