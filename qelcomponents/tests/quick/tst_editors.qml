import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import QelSkin 1.0

TestCase {
    id: testCase
    name: "Editors"
    width: 1100
    height: 700
    when: windowShown
    visible: true

    FlyoutFog {
        id: flyoutFog
    }

    Component {
        id: lineEditComponent
        LineEdit {
            title: "Port"
        }
    }
    Component {
        id: chainComponent
        Item {
            property alias first: first
            property alias second: second
            LineEdit { id: first; title: "First"; text: "one"; nextField: second }
            LineEdit { id: second; y: 50; title: "Second"; type: "int"; text: "2" }
        }
    }
    Component {
        id: addressComponent
        Item {
            property alias first: first
            LineEdit { id: first; title: "Address"; nextField: second }
            LineEdit { id: second; y: 50; title: "Mask"; type: "ipv4" }
        }
    }
    Component {
        id: padComponent
        NumericPad {
            leftButtonText: "Cancel"
            rightButtonText: "Login"
        }
    }
    Component {
        id: comboComponent
        ComboBox {
            width: 200
            model: ["Low", "Medium", "High"]
        }
    }
    Component {
        id: multiComponent
        MultiCheckPopupBox {
            width: 200
            model: [{ name: "Alarms", value: 1 }, { name: "Events", value: 0 }, { name: "Status", value: 0 }]
        }
    }
    Component {
        id: sliderComponent
        SliderControl {
            width: 400
            minimum: 0
            maximum: 10
        }
    }
    Component {
        id: tumblerComponent
        Tumbler {}
    }
    Component {
        id: calendarComponent
        CalendarPicker {}
    }
    Component { id: spyComponent; SignalSpy {} }
    // A field's text rule, as the program's C++ keeps one: a room of three
    // characters, not empty.
    QtObject {
        id: threeAtMost
        // The key last asked with, kept where no binding follows it.
        property var asked: ({})
        function textRefusal(key, text) {
            asked.key = key
            return text === "" ? "is empty" : textFits(key, text) ? "" : "is too long"
        }
        function textFits(key, text) { return text.length <= 3 }
    }

    // A room of five bytes of UTF-8, as a record's text has: "é" typed as
    // e and a combining acute takes three.
    QtObject {
        id: fiveBytes
        function utf8Bytes(text) {
            var bytes = 0
            for (var i = 0; i < text.length; ++i) {
                var unit = text.charCodeAt(i)
                bytes += unit < 0x80 ? 1 : unit < 0x800 ? 2 : unit >= 0xD800 && unit < 0xDC00 ? 4
                       : unit >= 0xDC00 && unit < 0xE000 ? 0 : 3
            }
            return bytes
        }
        function textRefusal(key, text) { return textFits(key, text) ? "" : "is too long" }
        function textFits(key, text) { return utf8Bytes(text) <= 5 }
    }

    function spy(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
    }
    function cleanup() {
        var list = flyoutFog.popups()
        for (var i = 0; i < list.length; ++i)
            list[i].destroy()
        tryCompare(flyoutFog, "popupCount", 0)
    }
    function openKeyboard(properties) {
        var field = createTemporaryObject(lineEditComponent, testCase, properties)
        mouseClick(field)
        verify(field.keyboard !== null)
        compare(field.keyboard.parent, flyoutFog)
        verify(flyoutFog.fogVisible)
        return field
    }
    function type(keyboard, strings) {
        for (var i = 0; i < strings.length; ++i)
            maliit_editor.commitString(strings[i])
    }

    function test_typing_is_validated_data() {
        return [
            { tag: "int refuses a letter", type: "int", text: "12", commits: ["a"], result: "12" },
            { tag: "int takes digits over the selection", type: "int", text: "12", commits: ["5", "7"], result: "57" },
            { tag: "double with one decimal", type: "double", decimals: 1, text: "", commits: ["1", ".", "2", "5"],
              result: "1.2" },
            { tag: "text against a regular expression", type: "text", regExp: "[a-z]*", text: "", commits: ["a", "B", "c"],
              result: "ac" },
            { tag: "text without rules", type: "text", text: "", commits: ["A", "b", " "], result: "Ab " }
        ]
    }
    function test_typing_is_validated(data) {
        var field = openKeyboard({ type: data.type, text: data.text, decimals: data.decimals,
                                   regExp: data.regExp !== undefined ? data.regExp : "" })
        var keyboard = field.keyboard
        type(keyboard, data.commits)
        compare(keyboard.text, data.result)
        mouseClick(findChild(keyboard, "okButton"))
        compare(field.text, data.result)
        tryCompare(flyoutFog, "popupCount", 0)
        verify(!flyoutFog.fogVisible)
        compare(field.keyboard, null)
    }

    // With a text rule the keys stop where its room ends, a physical key
    // too, and return follows its verdict, asked with the field's key; the
    // rule replaces the regular expression.
    function test_typing_stops_at_the_rules_room() {
        var field = openKeyboard({ type: "text", text: "", regExp: "[0-9]*", rule: threeAtMost, ruleKey: 7 })
        var keyboard = field.keyboard
        verify(!keyboard.returnKeyEnabled, "empty")
        type(keyboard, ["a", "b", "c", "d"])
        compare(keyboard.text, "abc")
        verify(keyboard.returnKeyEnabled)
        compare(threeAtMost.asked.key, 7)
        var input = findChild(keyboard, "field")
        tryVerify(function() { return input.activeFocus })
        input.cursorPosition = input.text.length
        keyClick("x")
        compare(keyboard.text, "abc")
        compare(input.text, "abc")
        keyClick(Qt.Key_Backspace)
        keyClick("y")
        compare(keyboard.text, "aby")
        mouseClick(findChild(keyboard, "okButton"))
        compare(field.text, "aby")
    }

    // At the end of the room a user-perceived character is taken whole or
    // refused whole, and a refusal is said: a mark that does not fit takes
    // the letter it was typed on out with it, never leaving a bare letter
    // for the accented one the user typed. Keys of the keyboard and text
    // typed straight into the field alike; the next change clears the word.
    function test_room_takes_whole_characters_data() {
        var acute = "\u0301"
        return [
            { tag: "a mark on the last letter that fits", text: "abcd", commits: ["e", acute], result: "abcd",
              refused: "e" + acute },
            { tag: "a letter and its mark in one go", text: "abcd", commits: ["e" + acute], result: "abcd",
              refused: "e" + acute },
            { tag: "a second mark past the room", text: "a", commits: ["e", acute, "\u0323"], result: "a",
              refused: "e" + acute + "\u0323" },
            { tag: "a letter and its mark that fit", text: "ab", commits: ["e", acute], result: "abe" + acute },
            { tag: "a letter past the room", text: "abcde", commits: ["f"], result: "abcde", refused: "f" },
            { tag: "an emoji past the room", text: "ab", commits: ["\ud83d\ude00"], result: "ab",
              refused: "\ud83d\ude00" },
            { tag: "typed into the field", text: "abcd", typed: ["e", acute], result: "abcd", refused: "e" + acute }
        ]
    }
    function test_room_takes_whole_characters(data) {
        var field = openKeyboard({ type: "text", text: data.text, rule: fiveBytes })
        var keyboard = field.keyboard
        var input = findChild(keyboard, "field")
        input.cursorPosition = input.text.length
        if (data.typed) {
            for (var i = 0; i < data.typed.length; ++i)
                input.insert(input.cursorPosition, data.typed[i])
        } else {
            type(keyboard, data.commits)
        }
        compare(keyboard.text, data.result)
        compare(input.text, data.result)
        var notice = findChild(keyboard, "notice")
        compare(notice.text, data.refused ? "No room is left for \u201c" + data.refused + "\u201d" : "")
        verify(notice.visible)
        if (data.refused) {
            tryVerify(function() { return input.activeFocus })
            keyClick(Qt.Key_Backspace)
            compare(notice.text, "")
        }
        mouseClick(findChild(keyboard, "okButton"))
        compare(field.text, keyboard.text)
    }

    // A key the field's validator refuses leaves the text as it was and is
    // said under the field, and the notice stays while typing goes on: a
    // whole number typed as 1.5 is never a silent 15, nor .5 typed over the
    // opened text a silent 5. The keys of the pad, commits, text typed into
    // the field and physical keys alike; only taking text out (the user's
    // correction) ends the notice.
    function test_refused_keys_are_said_data() {
        return [
            { tag: "a decimal point on a whole number's keys", type: "int", pressed: ["1", ".", "5"],
              result: "15", refused: "." },
            { tag: "12.0 for a whole number", type: "int", commits: ["1", "2", ".", "0"], result: "120",
              refused: "." },
            { tag: "a decimal point typed into a whole number's field", type: "int", typed: ["1", ".", "5"],
              result: "15", refused: "." },
            { tag: "a decimal point on a physical key", type: "int", keys: ["1", ".", "5"], result: "15",
              refused: "." },
            { tag: "a point refused mid-number keeps the cursor", type: "int", text: "25", at: 1, keys: [".", "1"],
              result: "215", refused: "." },
            { tag: "a point refused over the opened text", type: "int", text: "12", selected: true, commits: [".", "5"],
              result: "5", refused: "." },
            { tag: "a letter for a whole number", type: "int", text: "12", commits: ["a"], result: "12",
              refused: "a" },
            { tag: "a decimal past a number's places", type: "double", decimals: 1, commits: ["1", ".", "2", "5"],
              result: "1.2", refused: "5" },
            { tag: "a decimal typed past a number's places", type: "double", decimals: 1, typed: ["1", ".", "2", "5"],
              result: "1.2", refused: "5" },
            { tag: "a number's places kept", type: "double", decimals: 2, pressed: ["1", ".", "2", "5"],
              result: "1.25" },
            { tag: "a letter against an expression", type: "text", regExp: "[a-z]*", commits: ["a", "B", "c"],
              result: "ac", refused: "B" },
            { tag: "the sign of a whole number", type: "int", text: "7", sign: true, result: "-7" },
            { tag: "a sign after a refused point", type: "int", commits: ["1", ".", "5"], sign: true, result: "-15",
              refused: "." },
            { tag: "the sign of an address", type: "ipv4", text: "10.0.0.1", sign: true, result: "10.0.0.1",
              refused: "-" }
        ]
    }
    function test_refused_keys_are_said(data) {
        var field = openKeyboard({ type: data.type, text: data.text !== undefined ? data.text : "",
                                   decimals: data.decimals, regExp: data.regExp !== undefined ? data.regExp : "" })
        var keyboard = field.keyboard
        var input = findChild(keyboard, "field")
        var keys = findChild(keyboard, "keyboard")
        tryVerify(function() { return input.activeFocus })
        if (!data.selected)
            input.cursorPosition = data.at !== undefined ? data.at : input.text.length
        var i
        var point = "."
        if (data.pressed) {
            // The pad's point is the locale's decimal separator.
            for (i = 0; i < data.pressed.length; ++i) {
                var key = data.pressed[i] === "." ? keys.getKeyItem("", "decimal_separator")
                                                  : keys.getKeyItem(data.pressed[i], "")
                verify(key, "no key " + data.pressed[i])
                mouseClick(key)
            }
            point = Qt.locale().decimalPoint
        } else if (data.typed) {
            for (i = 0; i < data.typed.length; ++i)
                input.insert(input.cursorPosition, data.typed[i])
        } else if (data.keys) {
            for (i = 0; i < data.keys.length; ++i)
                keyClick(data.keys[i])
        } else if (data.commits) {
            type(keyboard, data.commits)
        }
        if (data.sign)
            mouseClick(keys.getKeyItem("", "plusminus"))
        var result = data.result.replace(".", point)
        compare(keyboard.text, result)
        compare(input.text, result)
        var notice = findChild(keyboard, "notice")
        compare(notice.text, data.refused ? "This field does not take \u201c" + data.refused.replace(".", point) + "\u201d"
                                          : "")
        if (data.refused) {
            input.forceActiveFocus()
            input.cursorPosition = input.text.length
            keyClick(Qt.Key_Backspace)
            compare(notice.text, "")
        }
    }

    // Every single-line keyboard has one frame whatever its field: its
    // title line and its buttons lie in the same place for a field with and
    // without a title, a number, an address, a PIN, a chain of fields (with
    // "Next Field"): OK at the right end of the row, Cancel just before it.
    function test_every_keyboard_in_one_frame_data() {
        return [
            { tag: "no title", field: { title: "" } },
            { tag: "a title and a caption", field: { title: "Interval", caption: "Minutes" } },
            { tag: "a number", field: { title: "Port", type: "int" } },
            { tag: "an address", field: { title: "Address", type: "ipv4" } },
            { tag: "a hexadecimal address", field: { title: "MAC", type: "macaddress" } },
            { tag: "a PIN", field: { title: "PIN", type: "int", passwordMode: true } },
            { tag: "a chain", chain: true }
        ]
    }
    function test_every_keyboard_in_one_frame(data) {
        var reference = placesOf(openKeyboard({}).keyboard)
        cleanup()
        var keyboard
        if (data.chain) {
            var host = createTemporaryObject(chainComponent, testCase)
            mouseClick(host.first)
            keyboard = host.first.keyboard
            verify(findChild(keyboard, "nextButton").visible)
        } else {
            keyboard = openKeyboard(data.field).keyboard
        }
        compare(placesOf(keyboard), reference)
        // The field, the keys and the buttons lie inside the frame.
        var parts = ["field", "keyboardArea", "buttons"]
        for (var i = 0; i < parts.length; ++i) {
            var part = findChild(keyboard, parts[i])
            var at = part.mapToItem(keyboard, 0, 0)
            verify(at.y >= 0 && at.y + part.height <= keyboard.height, parts[i] + " at " + at.y)
        }
        var keys = findChild(keyboard, "keyboardArea")
        var fieldBottom = findChild(keyboard, "field").mapToItem(keyboard, 0, 0).y + findChild(keyboard, "field").height
        verify(fieldBottom <= keys.mapToItem(keyboard, 0, 0).y, "the field above the keys")
    }
    // At what height a keyboard's title line and buttons lie in the pop-up
    // layer, and how far from the keyboard's right edge (a number's keypad
    // is narrower than a text's keyboard, so they lie further in there, at
    // the same height and the same distance from its right edge).
    function placesOf(keyboard) {
        wait(50) // laid out
        var names = ["title", "cancelButton", "okButton"]
        var places = {}
        for (var i = 0; i < names.length; ++i) {
            var item = findChild(keyboard, names[i])
            verify(item.visible, names[i])
            var at = item.mapToItem(flyoutFog, 0, 0)
            var right = keyboard.width - item.mapToItem(keyboard, 0, 0).x - item.width
            places[names[i]] = [Math.round(at.y), Math.round(item.height),
                                names[i] === "title" ? 0 : Math.round(right)]
        }
        return JSON.stringify(places)
    }

    // Keys of a physical keyboard reach the pop-up's field directly: the
    // same validation holds.
    function test_physical_keys_are_validated_data() {
        return [
            { tag: "int refuses letters", type: "int", text: "12", keys: ["a", "b"], result: "12" },
            { tag: "double with one decimal", type: "double", decimals: 1, text: "", keys: ["1", ".", "2", "5"],
              result: "1.2" },
            { tag: "text against a regular expression", type: "text", regExp: "[a-z]*", text: "",
              keys: ["a", "B", "c"], result: "ac" }
        ]
    }
    function test_physical_keys_are_validated(data) {
        var field = openKeyboard({ type: data.type, text: data.text, decimals: data.decimals,
                                   regExp: data.regExp !== undefined ? data.regExp : "" })
        var keyboard = field.keyboard
        var input = findChild(keyboard, "field")
        tryVerify(function() { return input.activeFocus })
        input.cursorPosition = input.text.length
        for (var i = 0; i < data.keys.length; ++i)
            keyClick(data.keys[i])
        compare(keyboard.text, data.result)
        mouseClick(findChild(keyboard, "okButton"))
        compare(field.text, data.result)
    }

    function test_layout_by_type_data() {
        return [
            { tag: "macaddress", type: "macaddress", layout: "hex_numeric" },
            { tag: "ipv6", type: "ipv6", layout: "hex_numeric" },
            { tag: "phone", type: "phone", layout: "numeric" },
            { tag: "int", type: "int", layout: "numeric" },
            { tag: "PIN", type: "int", password: true, layout: "digits" },
            { tag: "ipv4", type: "ipv4", layout: "numeric" },
            { tag: "text", type: "text", layout: "text" },
            { tag: "other letters", type: "name", layout: "text" }
        ]
    }
    function test_layout_by_type(data) {
        var keyboard = openKeyboard({ type: data.type, passwordMode: !!data.password }).keyboard
        compare(keyboard.keyboardId, data.layout)
        compare(maliit_activeKeyboard(), data.layout)
        var area = findChild(keyboard, "keyboardArea")
        compare(area.width, Skin.body.keyboardInput[data.layout].keyboardWidth)
        compare(area.height, Skin.body.keyboardInput.keyboard.height)
        compare(findChild(keyboard, "languageBox").visible, data.layout === "text")
        keyboard.enableExtendedCharacters = true
        compare(keyboard.keyboardId, data.layout === "text" ? "en_us" : data.layout)
    }
    function maliit_activeKeyboard() {
        return maliit_keyboard.activeKeyboardId
    }

    function test_return_key_data() {
        return [
            { tag: "empty numeric text", type: "int", text: "", enabled: false },
            { tag: "empty numeric text allowed", type: "int", text: "", allowEmpty: true, enabled: true },
            { tag: "numeric text", type: "int", text: "3", enabled: true },
            { tag: "empty letter text", type: "text", text: "", enabled: true },
            { tag: "text not matching its expression", type: "text", text: "abc", regExp: "[0-9]+", enabled: false }
        ]
    }
    function test_return_key(data) {
        var field = openKeyboard({ type: data.type, text: data.text, allowEmptyValue: data.allowEmpty === true,
                                   regExp: data.regExp !== undefined ? data.regExp : "" })
        var keyboard = field.keyboard
        compare(keyboard.returnKeyEnabled, data.enabled)
        var returnKey = findChild(keyboard, "keyboard").getKeyItem("", "return")
        tryCompare(returnKey, "enabled", data.enabled)
        compare(returnKey.opacity, data.enabled ? 1 : Skin.body.panelButton.disabledButtonOpacity)
        // Return writes the text and closes; a disabled return does nothing.
        mouseClick(returnKey)
        compare(flyoutFog.popupCount > 0 && keyboard.visible, !data.enabled)
        if (!data.enabled && data.type === "int") {
            type(keyboard, ["4"])
            tryCompare(returnKey, "enabled", true)
            mouseClick(returnKey)
            compare(field.text, "4")
        }
    }

    function test_next_field_and_sign() {
        var host = createTemporaryObject(chainComponent, testCase)
        mouseClick(host.first)
        var keyboard = host.first.keyboard
        verify(findChild(keyboard, "nextButton").visible)
        type(keyboard, ["uno"])
        mouseClick(findChild(keyboard, "nextButton"))
        compare(host.first.text, "uno")
        compare(keyboard.title, "Second")
        compare(keyboard.type, "int")
        compare(keyboard.text, "2")
        compare(keyboard.keyboardId, "numeric")
        verify(!findChild(keyboard, "nextButton").visible)
        compare(host.second.keyboard, keyboard)
        maliit_editor.plusMinusToggle()
        compare(keyboard.text, "-2")
        mouseClick(findChild(keyboard, "okButton"))
        compare(host.second.text, "-2")
        compare(host.first.text, "uno")
    }

    // The keypad of an address shows the whole address, and every button
    // shown lies inside the keypad.
    function test_address_keypad_data() {
        return [
            { tag: "IPv4", type: "ipv4", text: "192.168.10.25" },
            { tag: "IPv6", type: "ipv6", text: "fe80::1ff:fe23:4567:890a" }
        ]
    }
    function test_address_keypad(data) {
        var host = createTemporaryObject(addressComponent, testCase)
        host.first.type = data.type
        host.first.text = data.text
        mouseClick(host.first)
        var keyboard = host.first.keyboard
        var field = findChild(keyboard, "field")
        compare(field.text, data.text)
        var shown = field.parent.parent // the field's scrolling frame
        verify(field.contentWidth <= shown.width, field.contentWidth + " > " + shown.width)
        compare(shown.contentX, 0)
        for (var name of ["cancelButton", "nextButton", "okButton"]) {
            var button = findChild(keyboard, name)
            verify(button.visible, name)
            var left = button.mapToItem(keyboard, 0, 0).x
            verify(left >= 0 && left + button.width <= keyboard.width, name + " at " + left)
        }
    }

    // The keys as on a phone: 0 under 8, backspace under 9; the two
    // buttons' words inside them.
    function test_numeric_pad_layout() {
        var pad = createTemporaryObject(padComponent, testCase, { leftButtonText: "Cancel", rightButtonText: "Enter" })
        waitForItemPolished(findChild(pad, "key_0").parent)
        compare(findChild(pad, "key_0").x, findChild(pad, "key_8").x)
        compare(findChild(pad, "key_backspace").x, findChild(pad, "key_9").x)
        var buttons = ["leftButton", "rightButton"]
        for (var i = 0; i < 2; ++i) {
            var button = findChild(pad, buttons[i])
            verify(findChild(button, "label").implicitWidth + 2 * button.skin.padding <= button.width, buttons[i])
        }
    }

    function test_numeric_pad() {
        var pad = createTemporaryObject(padComponent, testCase, { pinMode: true })
        var display = findChild(pad, "displayText")
        var digits = ["1", "2", "3", "4"]
        for (var i = 0; i < digits.length; ++i)
            mouseClick(findChild(pad, "key_" + digits[i]))
        compare(pad.value, "1234")
        compare(display.text, "****")
        pad.invalidPin = true
        compare(display.text, "INVALID")
        verify(Qt.colorEqual(display.color, Skin.drawer.numericPad.invalidPinColor))
        mouseClick(findChild(pad, "key_9"))
        verify(!pad.invalidPin)
        compare(display.text, "*****")
        mouseClick(findChild(pad, "key_backspace"))
        compare(pad.value, "1234")
        pad.pinMode = false
        compare(display.text, "1234")
        var right = spy(pad, "rightButtonClicked")
        mouseClick(findChild(pad, "rightButton"))
        compare(right.count, 1)
    }

    function test_combo_box() {
        var combo = createTemporaryObject(comboComponent, testCase, { currentIndex: 5 })
        compare(combo.title, "")
        combo.currentIndex = 1
        compare(combo.title, "Medium")
        var selected = spy(combo, "comboBoxSelected")
        var activated = spy(combo, "activated")
        mouseClick(combo)
        compare(selected.count, 1)
        compare(activated.count, 0, "opening the list chooses nothing")
        var list = findChild(flyoutFog, "comboList")
        verify(list !== null)
        verify(!flyoutFog.fogVisible)
        compare(list.y, combo.mapToItem(flyoutFog, 0, combo.height + 1).y)
        compare(list.height, 3 * Skin.body.comboBox.popup.rowHeight + 2 * Skin.body.comboBox.popup.borderWidth)
        var view = findChild(list, "comboListView")
        mouseClick(view, 20, 2.5 * Skin.body.comboBox.popup.rowHeight)
        compare(combo.currentIndex, 2)
        compare(combo.title, "High")
        compare(activated.count, 1)
        compare(activated.signalArguments[0][0], 2)
        tryCompare(flyoutFog, "popupCount", 0)

        // Near the bottom the list opens above the box; read-only opens nothing.
        combo.y = testCase.height - combo.height
        mouseClick(combo)
        list = findChild(flyoutFog, "comboList")
        compare(list.y + list.height, combo.y - 1)
        list.hide()
        tryCompare(flyoutFog, "popupCount", 0)
        combo.readOnly = true
        mouseClick(combo)
        compare(selected.count, 3)
        compare(flyoutFog.popupCount, 0)
        flyoutFog.fogVisible = true
    }

    function test_multi_check_box() {
        var box = createTemporaryObject(multiComponent, testCase)
        var toggles = spy(box, "checkedStateChanged")
        compare(box.title, "Alarms")
        mouseClick(box)
        var list = findChild(flyoutFog, "comboList")
        mouseClick(findChild(list, "check1"))
        compare(toggles.count, 1)
        compare(box.model[1].value, 1)
        verify(findChild(list, "check1").checked)
        mouseClick(findChild(list, "check0"))
        compare(box.model[0].value, 0)
        compare(box.title, "Events")
        // Toggling does not close the list.
        compare(flyoutFog.popupCount, 1)
    }

    function test_slider_rounding_data() {
        return [
            { tag: "2.46 at step 0.1, 1 digit", step: 0.1, digits: 1, value: 2.46, text: "2.4" },
            { tag: "2.5 at step 1", step: 1, value: 2.5, text: "3" },
            { tag: "2.4 at step 1", step: 1, value: 2.4, text: "2" },
            { tag: "7.33 at step 0.01, 2 digits", step: 0.01, digits: 2, value: 7.33, text: "7.33" },
            { tag: "clamped to the maximum", step: 1, value: 15, text: "10" },
            { tag: "clamped to the minimum", step: 1, value: -3, text: "0" }
        ]
    }
    function test_slider_rounding(data) {
        var slider = createTemporaryObject(sliderComponent, testCase, { step: data.step, digitsNum: data.digits })
        slider.value = data.value
        compare(slider.visibleTextValue, data.text)
        verify(slider.value >= slider.minimum && slider.value <= slider.maximum)
    }

    function test_slider_buttons_and_labels() {
        var slider = createTemporaryObject(sliderComponent, testCase, {
            value: 5, showMinMaxValues: true, showMeasurementUnits: true, measurementUnitLeft: "A",
            measurementUnitRight: "A", unitDescription: "Current"
        })
        mouseClick(findChild(slider, "plusButton"))
        compare(slider.value, 6)
        verify(findChild(slider, "toolTip").shown)
        mouseClick(findChild(slider, "minusButton"))
        mouseClick(findChild(slider, "minusButton"))
        compare(slider.value, 4)
        compare(findChild(slider, "minLabel").text, "0A MIN")
        compare(findChild(slider, "maxLabel").text, "10 A MAX")
        // The rail maps positions to values; the handle stands where the value says.
        var rail = findChild(slider, "rail")
        var handle = findChild(slider, "handle")
        compare(handle.x, 4 * (rail.width - handle.width) / 10)
        mousePress(rail, handle.width / 2 + (rail.width - handle.width) * 0.75, rail.height / 2)
        mouseRelease(rail, handle.width / 2 + (rail.width - handle.width) * 0.75, rail.height / 2)
        compare(slider.value, 8)             // 7.5, rounded to the step
        slider.readOnly = true
        compare(findChild(slider, "readOnlyText").text, "8 A Current")
    }

    function test_tumbler_values_data() {
        var months = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
        return [
            { tag: "months at Jan", model: months, index: 0, texts: ["Dec", "Jan", "Feb"] },
            { tag: "months at Dec", model: months, index: 11, texts: ["Nov", "Dec", "Jan"] },
            { tag: "a number", model: 5, index: 4, texts: ["3", "4", "0"] },
            { tag: "nothing to show", model: null, index: 0, texts: ["-", "-", "-"] }
        ]
    }
    function test_tumbler_values(data) {
        var tumbler = createTemporaryObject(tumblerComponent, testCase, { model: data.model, currentIndex: data.index })
        compare([findChild(tumbler, "previousText").text, findChild(tumbler, "currentText").text,
                 findChild(tumbler, "nextText").text], data.texts)
    }

    function test_tumbler_moves() {
        var tumbler = createTemporaryObject(tumblerComponent, testCase, { model: ["A", "B", "C"] })
        var changes = spy(tumbler, "changed")
        mouseClick(tumbler, tumbler.width / 2, 5)                  // upper half: down, wrapping to the last
        compare(tumbler.currentIndex, 2)
        mouseClick(tumbler, tumbler.width / 2, tumbler.height - 5) // lower half: up, wrapping to the first
        compare(tumbler.currentIndex, 0)
        compare(changes.count, 2)
        compare(changes.signalArguments[0][0], 2)

        var years = tumbler.createNumericModel(1999, 2100, 2100)
        tumbler.model = years
        compare(tumbler.currentIndex, 101)
        compare(findChild(tumbler, "nextText").text, "1999")
        tumbler.changeValue(false)
        compare(years.currentValue, 1999)
        tumbler.setValue(2024)
        compare(tumbler.currentIndex, 25)
        compare(findChild(tumbler, "currentText").text, "2024")
    }

    function openCalendar(properties) {
        var picker = createTemporaryObject(calendarComponent, testCase, properties)
        mouseClick(picker)
        var popup = findChild(flyoutFog, "calendarPopup")
        verify(popup !== null)
        compare(popup, picker.popup)
        return picker
    }
    function clickUpper(tumbler) {
        mouseClick(tumbler, tumbler.width / 2, 5)
    }
    function clickLower(tumbler) {
        mouseClick(tumbler, tumbler.width / 2, tumbler.height - 5)
    }

    function test_calendar_date_wheels_data() {
        return [
            { tag: "31 January 2024 to February", year: 2024, days: 29 },
            { tag: "31 January 2023 to February", year: 2023, days: 28 }
        ]
    }
    function test_calendar_date_wheels(data) {
        var start = new Date(data.year, 0, 31, 9, 30)
        var picker = openCalendar({ currentDate: start })
        var popup = picker.popup
        compare(popup.title, Qt.formatDate(start, Qt.DefaultLocaleShortDate))
        verify(!popup.modified)
        popup.wheels = true
        compare(popup.dayTumbler.model.maxValue, 31)
        clickLower(popup.monthTumbler)
        compare(popup.editDate.getMonth(), 1)
        compare(popup.editDate.getDate(), data.days)
        compare(popup.dayTumbler.model.maxValue, data.days)
        compare(popup.editDate.getHours(), 9)
        verify(popup.modified)
        mouseClick(findChild(popup, "okButton"))
        compare(picker.currentDate.getDate(), data.days)
        compare(picker.currentDate.getMonth(), 1)
        tryCompare(flyoutFog, "popupCount", 0)
    }

    function test_calendar_leap_years() {
        var popup = openCalendar({ currentDate: new Date(2024, 1, 29) }).popup
        popup.wheels = true
        compare(popup.dayTumbler.model.maxValue, 29)
        clickUpper(popup.yearTumbler)        // 2023: February has 28 days
        compare(popup.editDate.getFullYear(), 2023)
        compare(popup.editDate.getDate(), 28)
        compare(popup.dayTumbler.model.maxValue, 28)
        clickLower(popup.yearTumbler)        // back to 2024: 29 days offered, the day stays
        compare(popup.dayTumbler.model.maxValue, 29)
        compare(popup.editDate.getDate(), 28)
    }

    function test_calendar_twelve_hours_data() {
        return [
            { tag: "12 AM is midnight", start: 11, hourClicks: 1, pm: false, hours: 0 },
            { tag: "12 PM is noon", start: 11, hourClicks: 1, pm: true, hours: 12 },
            { tag: "1 PM is 13", start: 0, hourClicks: 1, pm: true, hours: 13 },
            { tag: "11 AM", start: 0, hourClicks: -1, pm: false, hours: 11 }
        ]
    }
    function test_calendar_twelve_hours(data) {
        var picker = createTemporaryObject(calendarComponent, testCase,
                                           { timePicker: true, format: "h:mm AP", currentDate: new Date(2024, 0, 1, data.start, 15) })
        verify(picker.useAmPm)
        compare(picker.text, "" + (data.start % 12 === 0 ? 12 : data.start) + ":15 AM")
        mouseClick(picker)
        var popup = picker.popup
        compare(popup.hourTumbler.model.minValue, 1)
        verify(popup.ampmTumbler.visible)
        if (data.hourClicks > 0)
            clickLower(popup.hourTumbler)
        else
            clickUpper(popup.hourTumbler)
        if (data.pm)
            clickLower(popup.ampmTumbler)
        compare(popup.editDate.getHours(), data.hours)
        compare(popup.editDate.getMinutes(), 15)
        mouseClick(findChild(popup, "okButton"))
        compare(picker.currentDate.getHours(), data.hours)
    }

    function test_calendar_twenty_four_hours() {
        var picker = createTemporaryObject(calendarComponent, testCase,
                                           { timePicker: true, format: "HH:mm", hideSeconds: true,
                                             currentDate: new Date(2024, 0, 1, 23, 0) })
        verify(!picker.useAmPm)
        mouseClick(findChild(picker, "iconButton"))
        var popup = picker.popup
        verify(!popup.ampmTumbler.visible)
        verify(!popup.secondTumbler.visible)
        clickLower(popup.hourTumbler)
        compare(popup.editDate.getHours(), 0)
        mouseClick(findChild(popup, "cancelButton"))
        compare(picker.currentDate.getHours(), 23)
        tryCompare(flyoutFog, "popupCount", 0)
        picker.readOnly = true
        mouseClick(picker)
        compare(flyoutFog.popupCount, 0)
    }

    function test_calendar_month_grid() {
        var popup = openCalendar({ currentDate: new Date(2024, 2, 10) }).popup
        var grid = popup.datePicker
        verify(grid.visible)
        grid.selectCell(grid.model.firstDayOffset + 19)   // the 20th
        compare(popup.editDate.getDate(), 20)
        compare(popup.editDate.getMonth(), 2)
        popup.wheels = true
        compare(popup.dayTumbler.model.currentValue, 20)
    }
}
