import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import QelSkin 1.0

TestCase {
    id: testCase
    name: "PropertyBrowser"
    width: 900
    height: 700
    when: windowShown
    visible: true

    FlyoutFog {
        id: flyoutFog
    }
    // A row's text rule, as the program's C++ keeps one: a room of three
    // characters, not empty. It judges in place of the row's own form.
    QtObject {
        id: threeAtMost
        function textRefusal(key, text) {
            return text === "" ? "is empty" : text.length > 3 ? "is too long" : ""
        }
        function textFits(key, text) { return text.length <= 3 }
    }
    // A row's number rule: tenths from 0 to 5. It judges in place of the
    // row's minimum and maximum, and keeps what it was asked.
    QtObject {
        id: tenths
        property var asked: []
        function valueRefusal(key, value) {
            asked.push([key, value])
            if (Math.abs(value * 10 - Math.round(value * 10)) > 1e-9)
                return "is not on its step of 0.1"
            return value < 0 || value > 5 ? "is outside its range of 0 to 5" : ""
        }
    }

    Component {
        id: editorComponent
        PropertyEditor {
            width: 600
        }
    }
    Component {
        id: browserComponent
        PropertyBrowser {
            width: 700
            height: 500
            delegate: PropertyEditor {}
        }
    }
    Component { id: spyComponent; SignalSpy {} }

    // Rows marked "switched" show only while switchedOn, as a screen's rows
    // that depend on another setting.
    property bool switchedOn: false
    Component {
        id: switchedRow
        PropertyEditor {
            visible: !propertyModel || propertyModel.switched !== true || testCase.switchedOn
        }
    }
    // A screen kept hidden while its browsers are built.
    Component {
        id: hiddenHost
        Item {
            width: 700
            height: 500
            visible: false
        }
    }
    Component {
        id: largeBrowserComponent
        PropertyBrowserLarge {
            width: 700
            height: 500
            delegate: PropertyEditor {}
        }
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

    function test_text_validity_data() {
        var rows = []
        // A refused case's third member is the hint the row shows, when it
        // says more than "invalid".
        var add = function(entry, cases) {
            for (var i = 0; i < cases.length; ++i)
                rows.push({ tag: entry.type + (entry.rule ? " ruled " : " ") + JSON.stringify(cases[i][0]),
                            entry: entry, text: cases[i][0], valid: cases[i][1],
                            hint: cases[i][2] !== undefined ? cases[i][2] : "invalid" })
        }
        add({ type: "ipv4" }, [["", true], ["192.168.1.10", true], ["1.2.3.4.5", false], ["a1.2.3.4", false],
                               ["01.2.3.4", false], ["256.1.1.1", false], ["1.2.3", false]])
        add({ type: "netmask" }, [["", true], ["255.255.255.0", true], ["255.255.254.0", true], ["255.0.0.0", true],
                                  ["128.0.0.0", true], ["255.0.255.0", false], ["0.0.0.0", false],
                                  ["255.255.255.255", false], ["255.255.255.1", false], ["255.255.0.255", false]])
        add({ type: "macaddress" }, [["", true], ["00:1A:2b:3C:4d:5E", true], ["00-1A-2B-3C-4D-5E", true],
                                     ["001A.2B3C.4D5E", true], ["00:1A-2B:3C:4D:5E", false],
                                     ["00:1A:2B:3C:4D", false], ["00:1A:2B:3C:4D:5G", false]])
        add({ type: "double", minimum: -1, maximum: 10 }, [["-5", true], ["11", false, "up to 10"], ["10", true],
                                                            ["x", false, "up to 10"]])
        add({ type: "int", minimum: 0, maximum: 100 }, [["5", true], ["101", false, "0 to 100"],
                                                        ["-1", false, "0 to 100"], ["1.5", false, "0 to 100"]])
        add({ type: "int", minimum: -1, maximum: -1 }, [["-99999", true], ["99999", true]])
        add({ type: "text", regEx: "[A-Z]+" }, [["ABC", true], ["abc", false], ["", true], ["ABc", false]])
        add({ type: "text", regEx: "[A-Z]+", rule: threeAtMost }, [["abc", true], ["ABCD", false, "is too long"],
                                                                   ["", false, "is empty"]])
        add({ type: "netmask", rule: threeAtMost }, [["1.2", true], ["255.255.255.0", false, "is too long"]])
        // The number rule judges, not the row's limits nor a text rule.
        add({ type: "double", minimum: 0, maximum: 100, rule: tenths },
            [["0.2", true], ["0.15", false, "is not on its step of 0.1"], ["7", false, "is outside its range of 0 to 5"],
             ["x", false, "is not a number"]])
        add({ type: "int", minimum: 0, maximum: 100, rule: threeAtMost }, [["50", true], ["1.5", false, "0 to 100"]])
        return rows
    }
    function test_text_validity(data) {
        var entry = { name: "Field", fieldId: "f1" }
        for (var key in data.entry)
            entry[key] = data.entry[key]
        var editor = createTemporaryObject(editorComponent, testCase, { propertyModel: entry })
        var reports = spy(editor, "propertyValueChanged")
        var field = editor.propLineEditItem
        verify(field !== null)
        field.text = "seed"   // a change, whatever the row's text
        field.text = data.text
        compare(editor.isValid, data.valid)
        var last = reports.count > 0 ? reports.signalArguments[reports.count - 1] : null
        // An empty text is the row's own value here: valid, but no edit.
        if (data.valid && data.text !== "") {
            verify(last !== null)
            compare(last[0], "f1")
            compare(last[1], "Field")
            compare(String(last[2]), data.text)
            compare(last[3], 0)
            compare(String(editor.propertyNewValue), data.text)
        } else if (!data.valid) {
            verify(last === null || String(last[2]) !== data.text)
            // What was typed stays in view, marked invalid.
            compare(field.textEdit.text, data.text)
            verify(Qt.colorEqual(field.textEdit.color, field.invalidFontColor))
            var hint = findChild(field, "invalidHint")
            verify(hint.visible)
            compare(hint.text, data.hint)
        }
    }
    // A number row asks its rule with its key and the number the text reads
    // as in the locale.
    function test_number_rule_is_asked_with_the_number() {
        tenths.asked = []
        var entry = { name: "Field", fieldId: "f1", ruleKey: 7, type: "double", rule: tenths }
        var editor = createTemporaryObject(editorComponent, testCase, { propertyModel: entry })
        editor.propLineEditItem.text = Number(0.5).toLocaleString(Qt.locale(), "f", 1)
        verify(editor.isValid)
        compare(tenths.asked[tenths.asked.length - 1], [7, 0.5])
    }

    function test_editors_by_type_data() {
        return [
            { tag: "combo", entry: { type: "combo", values: ["Off", "On"], "default": 1 }, child: "combo" },
            { tag: "switch", entry: { type: "switch", values: ["No", "Yes"], "default": 1 }, child: "switch" },
            { tag: "slider", entry: { type: "slider", minimum: -1, maximum: 50, decimals: 1, "default": 12.5 },
              child: "slider" },
            { tag: "time", entry: { type: "time", params: "hh:mm", "default": "2024-01-01T10:30:00" }, child: "calendar" },
            { tag: "radio list", entry: { type: "radiolist", values: ["A", "B", "C"], "default": 2 }, child: "radio2" },
            { tag: "unknown type", entry: { type: "gauge" }, child: "fixedText" }
        ]
    }
    function test_editors_by_type(data) {
        var entry = { name: "Setting", fieldId: "s" }
        for (var key in data.entry)
            entry[key] = data.entry[key]
        var editor = createTemporaryObject(editorComponent, testCase, { propertyModel: entry })
        var child = findChild(editor, data.child)
        verify(child !== null, data.child)
        tryVerify(function() { return editor.settled })
        switch (data.tag) {
        case "combo":
            compare(child.currentIndex, 1)
            var changed = spy(editor, "propertyChanged")
            child.currentIndex = 0
            compare(changed.count, 1)
            compare(changed.signalArguments[0][0], 0)
            compare(editor.propertyNewValue, 0)
            break
        case "switch":
            verify(child.checked)
            var reports = spy(editor, "propertyValueChanged")
            child.checked = false
            compare(reports.signalArguments[0][2], 0)
            break
        case "slider":
            compare(child.minimum, 0)
            compare(child.maximum, 50)
            compare(child.step, 0.1)
            compare(child.visibleTextValue, "12.5")
            verify(child.toolTipAlwaysVisible)
            break
        case "time":
            verify(child.timePicker)
            verify(child.hideSeconds)
            compare(child.text, "10:30")
            break
        case "radio list":
            verify(child.checked)
            break
        case "unknown type":
            compare(child.text, "gauge")
            break
        }
    }

    function test_read_only_rows() {
        var editor = createTemporaryObject(editorComponent, testCase,
                                           { propertyModel: { name: "Serial", type: "text", params: "readOnly", "default": "X1" } })
        verify(editor.readOnly)
        mouseClick(editor.propLineEditItem)
        compare(flyoutFog.popupCount, 0)
    }

    readonly property var entries: [
        { name: "Name", type: "text", fieldId: "name", "default": "Unit" },
        { name: "Serial", type: "text", fieldId: "serial", params: "readonly", "default": "S1" },
        { name: "Port", type: "int", fieldId: "port", "default": 502, minimum: 1, maximum: 65535 },
        { name: "Mode", type: "combo", fieldId: "mode", values: ["A", "B"], "default": 0 },
        { name: "Address", type: "ipv4", fieldId: "ip", "default": "10.0.0.1" }
    ]

    // "Next Field" links the text fields in row order, skips "readonly" rows and wraps.
    function test_next_field_chain() {
        var browser = createTemporaryObject(browserComponent, testCase, { model: entries })
        var field = function(row) { return browser.rowItem(row).propLineEditItem }
        tryVerify(function() { return browser.rowItem(0).propNextLineEdit !== null })
        compare(browser.rowItem(0).propNextLineEdit, field(2))
        compare(browser.rowItem(1).propNextLineEdit, null)
        compare(browser.rowItem(2).propNextLineEdit, field(4))
        compare(browser.rowItem(4).propNextLineEdit, field(0))
        compare(field(0).nextField, field(2))

        mouseClick(field(0))
        var keyboard = field(0).keyboard
        compare(keyboard.title, "Name")
        mouseClick(findChild(keyboard, "nextButton"))
        compare(keyboard.title, "Port")
        compare(keyboard.text, "502")
        mouseClick(findChild(keyboard, "nextButton"))
        compare(keyboard.title, "Address")
        mouseClick(findChild(keyboard, "nextButton"))
        compare(keyboard.title, "Name")
    }

    function test_values() {
        var browser = createTemporaryObject(browserComponent, testCase, { model: entries, headerModel: ["Key", "Value"] })
        verify(findChild(browser, "header").visible)
        tryVerify(function() { return browser.count === 5 && browser.rowItem(4) !== null && browser.rowItem(3).settled })
        compare(browser.getValues(), [])
        browser.rowItem(2).propLineEditItem.text = "503"
        findChild(browser.rowItem(3), "combo").currentIndex = 1
        compare(browser.getValues(), ["503", 1])
        browser.setPropertyValue("Address", "10.0.0.2")
        compare(browser.rowItem(4).propLineEditItem.text, "10.0.0.2")
        // Back to the first value after an edit is an edit too.
        browser.rowItem(2).propLineEditItem.text = "502"
        compare(browser.getValues(), ["502", 1])

        browser.updateViewData(0, { name: "Label", type: "text", "default": "x" })
        compare(browser.rowItem(0).propertyKey, "Label")

        // An invisible row takes no room; an empty header hides the header.
        // The rows are read once laid out, which a busy machine may delay.
        verifyRowsApart(browser, [0, 1, 2])
        var below = rowTop(browser, 2)
        var hiddenTop = rowTop(browser, 1)
        browser.rowItem(1).visible = false
        tryVerify(function() { return rowTop(browser, 2) === hiddenTop })
        verify(rowTop(browser, 2) < below)
        browser.headerModel = []
        verify(!findChild(browser, "header").visible)
    }

    // The top of a row in the browser.
    function rowTop(browser, row) {
        return browser.rowItem(row).mapToItem(browser, 0, 0).y
    }
    // Why the shown rows do not each lie below the one before with a height
    // of their own, or "" when they do.
    function rowsApart(browser, rows) {
        for (var i = 0; i < rows.length; ++i) {
            var item = browser.rowItem(rows[i])
            if (!item || !item.visible)
                return "row " + rows[i] + " is not shown"
            if (item.height < browser.propertyRowHeight)
                return "row " + rows[i] + " is " + item.height + " high"
            if (i > 0 && rowTop(browser, rows[i]) < rowTop(browser, rows[i - 1]) + browser.rowItem(rows[i - 1]).height)
                return "row " + rows[i] + " at " + rowTop(browser, rows[i]) + " overlaps row " + rows[i - 1] + " at "
                        + rowTop(browser, rows[i - 1])
        }
        return ""
    }
    // Once laid out, the rows lie apart.
    function verifyRowsApart(browser, rows) {
        for (var tries = 0; tries < 100 && rowsApart(browser, rows) !== ""; ++tries)
            wait(50)
        var fault = rowsApart(browser, rows)
        verify(fault === "", fault)
    }

    function test_rows_of_a_browser_built_hidden_data() {
        return [{ tag: "PropertyBrowser", component: browserComponent },
                { tag: "PropertyBrowserLarge", component: largeBrowserComponent }]
    }
    function test_rows_of_a_browser_built_hidden(data) {
        var host = createTemporaryObject(hiddenHost, testCase)
        var browser = data.component.createObject(host, { model: entries })
        tryVerify(function() { return browser.rowItem(4) !== null && browser.rowItem(4).settled })
        waitForRendering(testCase)
        host.visible = true
        verifyRowsApart(browser, [0, 1, 2, 3, 4])
        // Gone before its host.
        browser.destroy()
        wait(0)
    }

    function test_row_shown_later_takes_its_room() {
        switchedOn = false
        var rows = entries.slice()
        rows[2] = Object.assign({ switched: true }, rows[2])
        rows[3] = Object.assign({ switched: true }, rows[3])
        var browser = createTemporaryObject(browserComponent, testCase, { model: rows, delegate: switchedRow })
        tryVerify(function() { return browser.rowItem(4) !== null && browser.rowItem(4).settled })
        verify(!browser.rowItem(2).visible)
        verifyRowsApart(browser, [0, 1, 4])
        // Rows 2 and 3 hidden take no room: row 4 follows row 1.
        var next = rowTop(browser, 1) + browser.rowItem(1).height + browser.rowSpacing
        tryVerify(function() { return rowTop(browser, 4) === next })

        switchedOn = true
        verifyRowsApart(browser, [0, 1, 2, 3, 4])
        switchedOn = false
    }
}
