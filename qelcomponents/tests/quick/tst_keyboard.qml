import QtQuick 2.4
import QtTest 1.1
import QelSkin 1.0
import MaliitKeyboard 1.0

TestCase {
    id: testCase
    name: "Keyboard"
    width: 700
    height: 400
    when: windowShown
    visible: true

    // What a text field does with the keyboard: commits go in at the cursor.
    TextInput {
        id: field
        width: 300
        height: 30
    }
    Connections {
        target: maliit_editor
        function onCommitString(commit) {
            field.insert(field.cursorPosition, commit)
        }
    }
    Component {
        id: keyboardComponent
        MaliitKeyboard { y: 60 }
    }
    Component {
        id: extendedComponent
        MaliitKeyboardExtended { y: 10 }
    }
    SignalSpy {
        id: commits
        target: maliit_editor
        signalName: "commitString"
    }
    SignalSpy {
        id: toggles
        target: maliit_editor
        signalName: "plusMinusToggle"
    }
    SignalSpy {
        id: returns
        signalName: "returnAboutToClick"
    }

    function openKeyboard(layout) {
        maliit_keyboard.init(Skin.body.keyboardInput.keyboard.button, 600, 240)
        verify(maliit_keyboard.setActiveKeyboardId(layout))
        return createTemporaryObject(keyboardComponent, testCase)
    }
    function press(keyboard, text, action) {
        var key = keyboard.getKeyItem(text, action)
        verify(key, "no key " + text + action)
        mouseClick(key)
    }

    function init() {
        commits.clear()
        toggles.clear()
        returns.clear()
        field.text = ""
        field.forceActiveFocus()
    }

    function test_layouts_data() {
        return [
            { tag: "text", layout: "text", key: "q" },
            { tag: "en_us", layout: "en_us", key: "w" },
            { tag: "numeric", layout: "numeric", key: "7" },
            { tag: "hex_numeric", layout: "hex_numeric", key: "C" },
            { tag: "digits", layout: "digits", key: "7" }
        ]
    }
    function test_layouts(data) {
        var keyboard = openKeyboard(data.layout)
        compare(maliit_keyboard.activeKeyboardId, data.layout)
        compare(keyboard.width, 600)
        compare(keyboard.height, 240)
        verify(keyboard.keyCount > 10)
        verify(keyboard.getKeyItem("", "return") !== null, "return key")
        press(keyboard, data.key)
        compare(field.text, data.key)
    }

    // A PIN takes digits only.
    function test_digits_only() {
        var keyboard = openKeyboard("digits")
        for (var d = 0; d < 10; ++d)
            verify(keyboard.getKeyItem(String(d), "") !== null, String(d))
        verify(keyboard.getKeyItem("", "backspace") !== null)
        compare(keyboard.getKeyItem("", "plusminus"), null)
        compare(keyboard.getKeyItem("", "decimal_separator"), null)
        compare(keyboard.getKeyItem(":", ""), null)
        compare(keyboard.getKeyItem(".", ""), null)
    }

    function test_typing_numbers() {
        var keyboard = openKeyboard("numeric")
        press(keyboard, "1")
        press(keyboard, "2")
        press(keyboard, "", "decimal_separator")
        press(keyboard, "5")
        compare(field.text, "12" + Qt.locale().decimalPoint + "5")
        press(keyboard, "", "backspace")
        compare(field.text, "12" + Qt.locale().decimalPoint)
    }

    function test_return_key() {
        var keyboard = openKeyboard("text")
        returns.target = keyboard
        press(keyboard, "", "return")
        compare(returns.count, 1)
        compare(commits.count, 1)
        compare(commits.signalArguments[0][0], "\n")
    }

    function test_plus_minus() {
        var keyboard = openKeyboard("numeric")
        press(keyboard, "", "plusminus")
        compare(toggles.count, 1)
        compare(field.text, "")
    }

    function test_key_faces() {
        var keyboard = openKeyboard("numeric")
        compare(keyboard.getKeyItem("", "plusminus").label, "+/-")        // text_ entry of the style
        verify(keyboard.getKeyItem("", "backspace").icon.indexOf("KeyBackspace.png") > 0) // icon_ entry
        compare(keyboard.getKeyItem("", "decimal_separator").label, Qt.locale().decimalPoint)
        compare(keyboard.getKeyItem("5").label, "5")
    }

    function test_shift_and_popper() {
        var keyboard = openKeyboard("text")
        press(keyboard, "", "shift")
        var key = keyboard.getKeyItem("G") // shifted keys show capitals
        mousePress(key)
        compare(keyboard.pressedKey, key)
        mouseRelease(key)
        compare(keyboard.pressedKey, null)
        press(keyboard, "h")
        compare(field.text, "Gh")
    }

    function test_extended_keys() {
        var keyboard = openKeyboard("en_us")
        var extended = createTemporaryObject(extendedComponent, testCase)
        verify(!extended.visible)
        var key = keyboard.getKeyItem("e")
        mousePress(key)
        tryCompare(maliit_extended_layout, "visible", true, 3000)
        mouseRelease(key)
        compare(keyboard.longKey, key)
        compare(field.text, "")
        verify(extended.visible)
        compare(extended.keyCount, 4)
        press(extended, "é")
        compare(field.text, "é")
        verify(!extended.visible)
    }
}
