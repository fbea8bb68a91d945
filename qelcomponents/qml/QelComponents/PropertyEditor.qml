import QtQuick 2.4
import QtQuick.Controls 1.2 as Controls
import QelSkin 1.0

// A row of a property browser: the entry's name and an editor chosen by its
// type. Changes are reported with the entry's fieldId, its name, the new
// value and the column of the editor (0, or 1 for a second editor).
Item {
    id: editor

    property var propertyBrowserItemSkin: Skin.body.propertyBrowser.item
    // Set by the browser; setPropertyValue of the browser sets value.
    property string propertyKey: propertyModel && propertyModel.name !== undefined ? propertyModel.name : ""
    property real propertyColumnWidth: Skin.body.propertyBrowser.propertyColumnWidth
    property real propertyRowHeight: Skin.body.propertyBrowser.propertyRowHeight
    property var propertyModel: ({})
    property int rowIndex: -1
    property Item propNextLineEdit: null
    // Read by the browser.
    property Item propLineEditItem: null
    property var propertyNewValue
    property var value: formatValue(propertyModel ? propertyModel["default"] : undefined)
    property bool isValid: !propertyModel || propertyModel.isValid !== false
    property bool readOnly: !!propertyModel && (propertyModel.params === "readOnly" || propertyModel.readOnly === true)
    property bool disableKeyboardNextButton: false
    property real extraLabelHeight: 0
    readonly property string type: propertyModel && propertyModel.type !== undefined ? String(propertyModel.type) : ""
    readonly property int indentLevel: propertyModel && propertyModel.indentLevel !== undefined
                                       ? Number(propertyModel.indentLevel) : 0
    readonly property var numeric_types: ["int", "double", "ipv4", "ipv6", "netmask", "macaddress", "phone"]
    readonly property real valueColumnWidth: Math.max(0, width - propertyColumnWidth)
    readonly property real editorWidth: propertyModel && propertyModel.pos !== undefined ? valueColumnWidth / 2
                                                                                          : valueColumnWidth
    readonly property string fieldId: propertyModel && propertyModel.fieldId !== undefined ? String(propertyModel.fieldId) : ""
    // The entry's rule, which the program's C++ keeps (see LineEdit.rule):
    // its "rule" object, asked with its "ruleKey" (the fieldId when it has
    // none). textRefusal(ruleKey, text) judges a text entry in place of
    // regEx and of the address forms; valueRefusal(ruleKey, number) judges a
    // number entry in place of its minimum and maximum. Each answers why a
    // value is refused, "" when it is taken.
    readonly property var rule: propertyModel && propertyModel.rule ? propertyModel.rule : null
    readonly property var ruleKey: propertyModel && propertyModel.ruleKey !== undefined ? propertyModel.ruleKey
                                   : propertyModel ? propertyModel.fieldId : undefined
    // Why the rule refused the last text judged; "" when it took it or no
    // rule judged it.
    property string refusal: ""

    // Editors report changes only once the bindings of a new entry have
    // settled, so that showing the entry is not taken for an edit.
    property bool settled: false

    signal propertyChanged(var value)
    signal propertyValueChanged(string fieldId, string name, var value, var column)

    function decimalsOf(v) {
        var text = String(v)
        var dot = text.indexOf(".")
        return dot < 0 ? 0 : text.length - dot - 1
    }
    // The entry's value as shown: numbers in the locale's format.
    function formatValue(v) {
        if (v === undefined || v === null)
            return ""
        var n = Number(v)
        if ((type === "int" || type === "double") && v !== "" && !isNaN(n)) {
            var places = type === "int" ? 0
                       : propertyModel.decimals !== undefined ? Number(propertyModel.decimals) : decimalsOf(n)
            return n.toLocaleString(Qt.locale(), "f", places)
        }
        return String(v)
    }
    function parseNumber(text) {
        try {
            return Number.fromLocaleString(Qt.locale(), text)
        } catch (e) {
            return NaN
        }
    }
    function octet(part) {
        return /^(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])$/.test(part)
    }
    function validIpv4(text) {
        var parts = text.split(".")
        if (parts.length !== 4)
            return false
        for (var i = 0; i < 4; ++i)
            if (!octet(parts[i]))
                return false
        return true
    }
    function validNetmask(text) {
        if (!validIpv4(text))
            return false
        var parts = text.split(".").map(Number)
        var k = 0
        while (k < 4 && parts[k] === 255)
            ++k
        if (k === 4)
            return false // 255.255.255.255
        var first = parts[k]
        if ([254, 252, 248, 240, 224, 192, 128].indexOf(first) < 0 && !(first === 0 && k > 0))
            return false
        for (var i = k + 1; i < 4; ++i)
            if (parts[i] !== 0)
                return false
        return true
    }
    function hasRule(name) {
        return rule !== null && typeof rule[name] === "function"
    }
    // Whether text is a valid value of the given type; the whole text must
    // match. A refusal of the entry's rule is kept in refusal.
    function validText(t, text) {
        refusal = ""
        var number = t === "int" || t === "double"
        if (number && hasRule("valueRefusal")) {
            var n = parseNumber(text)
            refusal = isNaN(n) ? qsTr("is not a number") : String(rule.valueRefusal(ruleKey, n))
            return refusal === ""
        }
        if (!number && hasRule("textRefusal")) {
            refusal = String(rule.textRefusal(ruleKey, text))
            return refusal === ""
        }
        if (number) {
            var n = parseNumber(text)
            if (isNaN(n) || (t === "int" && Math.floor(n) !== n))
                return false
            var min = propertyModel.minimum !== undefined ? Number(propertyModel.minimum) : -1
            var max = propertyModel.maximum !== undefined ? Number(propertyModel.maximum) : -1
            return (min === -1 || n >= min) && (max === -1 || n <= max)
        }
        if (t === "ipv4")
            return text === "" || validIpv4(text)
        if (t === "netmask")
            return text === "" || validNetmask(text)
        if (t === "macaddress")
            return text === "" || /^[0-9A-Fa-f]{2}([:-])[0-9A-Fa-f]{2}(\1[0-9A-Fa-f]{2}){4}$/.test(text)
                   || /^[0-9A-Fa-f]{4}\.[0-9A-Fa-f]{4}\.[0-9A-Fa-f]{4}$/.test(text)
        if (t === "text" && propertyModel.regEx !== undefined && propertyModel.regEx !== "" && text !== "") {
            try {
                return new RegExp("^(?:" + propertyModel.regEx + ")$").test(text)
            } catch (e) {
                return false
            }
        }
        return true
    }
    // The limits of a numeric entry, shown beside a value outside them.
    function rangeHint() {
        if (type !== "int" && type !== "double")
            return ""
        var min = propertyModel.minimum !== undefined ? Number(propertyModel.minimum) : -1
        var max = propertyModel.maximum !== undefined ? Number(propertyModel.maximum) : -1
        // Written out as texts: arg() of a number would show 1000000 as
        // "1e+06".
        if (min !== -1 && max !== -1)
            return qsTr("%1 to %2").arg(String(min)).arg(String(max))
        if (max !== -1)
            return qsTr("up to %1").arg(String(max))
        if (min !== -1)
            return qsTr("from %1").arg(String(min))
        return ""
    }
    function report(newValue, column) {
        propertyNewValue = newValue
        propertyValueChanged(fieldId, propertyKey, newValue, column)
    }
    // Validates a new text and reports it when valid; the row's own value,
    // shown before any edit, is not an edit.
    function textEdited(t, text, column, own) {
        var valid = validText(t, text)
        isValid = valid
        if (!valid || (text === own && propertyNewValue === undefined))
            return
        if (t === "int" || t === "double")
            report(String(parseNumber(text)), column)
        else
            report(text, column)
    }
    function componentFor(t) {
        if (t === "text" || numeric_types.indexOf(t) >= 0)
            return textEditor
        switch (t) {
        case "combo": return comboEditor
        case "doublecombo": return doubleComboEditor
        case "combo+text": return comboTextEditor
        case "button": return buttonEditor
        case "slider": return sliderEditor
        case "time": case "date": case "duration": return dateEditor
        case "switch": return switchEditor
        case "radiolist": return radioEditor
        default: return fixedText
        }
    }
    // The date of a date, time or duration entry's default.
    function initialDate(t) {
        var v = propertyModel["default"]
        if (v instanceof Date)
            return v
        if (v !== undefined && v !== null && v !== "") {
            var d = new Date(v)
            if (isNaN(d.getTime()) && t === "time" && typeof propertyModel.params === "string") {
                try {
                    d = Date.fromLocaleTimeString(Qt.locale(), String(v), propertyModel.params)
                } catch (e) {
                }
            }
            if (d instanceof Date && !isNaN(d.getTime()))
                return d
        }
        return new Date(0)
    }
    function dateFormatFor(t) {
        if (typeof propertyModel.params === "string" && propertyModel.params !== "")
            return propertyModel.params
        return t === "duration" ? "hh:mm:ss" : Qt.DefaultLocaleShortDate
    }
    function dateText(t, d) {
        var format = dateFormatFor(t)
        if (typeof format !== "string")
            return t === "date" ? Qt.formatDate(d, format) : Qt.formatTime(d, format)
        return t === "date" ? d.toLocaleDateString(Qt.locale(), format) : d.toLocaleTimeString(Qt.locale(), format)
    }
    function comboIndex(v) {
        var index = parseInt(v)
        return isNaN(index) ? 0 : index
    }

    implicitWidth: 600
    onPropertyModelChanged: {
        settled = false
        settleTimer.restart()
    }
    Component.onCompleted: settleTimer.restart()

    Timer {
        id: settleTimer
        interval: 0
        onTriggered: editor.settled = true
    }
    height: Math.max(propertyRowHeight, titleText.implicitHeight + extraLabelHeight, editorLoader.height)

    TextCustom {
        id: titleText
        objectName: "title"
        x: editor.indentLevel * editor.propertyBrowserItemSkin.indentWidth
        width: Math.max(0, editor.propertyColumnWidth - x - editor.propertyBrowserItemSkin.padding)
        anchors.verticalCenter: parent.verticalCenter
        wrapMode: Text.Wrap
        text: editor.propertyKey
        color: editor.propertyBrowserItemSkin.fontColor
        font.pixelSize: editor.propertyBrowserItemSkin.fontSize
        font.family: editor.propertyBrowserItemSkin.fontName
    }

    Loader {
        id: editorLoader
        objectName: "editor"
        x: editor.propertyColumnWidth
           + (editor.propertyModel && editor.propertyModel.pos === "right" ? editor.valueColumnWidth - editor.editorWidth : 0)
        width: editor.editorWidth
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: editor.componentFor(editor.type)
    }

    Component {
        id: textEditor
        LineEdit {
            id: lineEdit
            objectName: "lineEdit"
            width: editor.editorWidth
            type: editor.type
            text: editor.value
            suffix: editor.propertyModel.suffix !== undefined ? editor.propertyModel.suffix : ""
            decimals: editor.propertyModel.decimals
            isValid: editor.isValid
            invalidHint: editor.refusal !== "" ? editor.refusal : editor.rangeHint()
            title: editor.propertyKey
            caption: editor.propertyKey
            regExp: editor.type === "text" && editor.propertyModel.regEx !== undefined ? editor.propertyModel.regEx : ""
            rule: editor.type !== "int" && editor.type !== "double" ? editor.rule : null
            ruleKey: editor.ruleKey
            multilineMode: editor.propertyModel.params === "multiline"
            nextField: editor.disableKeyboardNextButton ? null : editor.propNextLineEdit
            allowEmptyValue: ["ipv4", "netmask", "ipv6"].indexOf(editor.type) >= 0
            readOnly: editor.readOnly
            onTextChanged: editor.textEdited(editor.type, text, 0, editor.value)
            Component.onCompleted: editor.propLineEditItem = lineEdit
        }
    }

    Component {
        id: comboEditor
        ComboBox {
            objectName: "combo"
            width: editor.editorWidth
            model: editor.propertyModel.values !== undefined ? editor.propertyModel.values : []
            currentIndex: editor.comboIndex(editor.value)
            readOnly: editor.readOnly
            onCurrentIndexChanged: {
                if (!editor.settled)
                    return
                editor.propertyNewValue = currentIndex
                editor.propertyChanged(currentIndex)
                editor.propertyValueChanged(editor.fieldId, editor.propertyKey, currentIndex, 0)
            }
        }
    }

    Component {
        id: doubleComboEditor
        Row {
            spacing: editor.propertyBrowserItemSkin.editorSpacing
            Repeater {
                model: 2
                delegate: ComboBox {
                    objectName: "combo" + index
                    width: (editor.editorWidth - editor.propertyBrowserItemSkin.editorSpacing) / 2
                    model: (index === 0 ? editor.propertyModel.values : editor.propertyModel.values2) || []
                    currentIndex: editor.comboIndex(index === 0 ? editor.propertyModel["default"]
                                                                : editor.propertyModel.default2)
                    readOnly: editor.readOnly
                    onCurrentIndexChanged: if (editor.settled) editor.report(currentIndex, index)
                }
            }
        }
    }

    Component {
        id: comboTextEditor
        Row {
            spacing: editor.propertyBrowserItemSkin.editorSpacing
            readonly property real half: (editor.editorWidth - spacing) / 2
            readonly property string secondType: editor.propertyModel.type2 !== undefined
                                                 ? String(editor.propertyModel.type2) : "text"
            ComboBox {
                objectName: "combo"
                width: parent.half
                model: editor.propertyModel.values !== undefined ? editor.propertyModel.values : []
                currentIndex: editor.comboIndex(editor.propertyModel["default"])
                readOnly: editor.readOnly
                onCurrentIndexChanged: if (editor.settled) editor.report(currentIndex, 0)
            }
            Loader {
                width: parent.half
                sourceComponent: parent.secondType === "date" || parent.secondType === "time" ? secondDate : secondText
            }
            Component {
                id: secondText
                LineEdit {
                    id: secondLineEdit
                    objectName: "lineEdit"
                    width: parent ? parent.width : 0
                    type: parent && parent.parent ? parent.parent.secondType : "text"
                    text: editor.propertyModel.default2 !== undefined ? String(editor.propertyModel.default2) : ""
                    title: editor.propertyKey
                    caption: editor.propertyKey
                    readOnly: editor.readOnly
                    isValid: editor.isValid
                    nextField: editor.disableKeyboardNextButton ? null : editor.propNextLineEdit
                    onTextChanged: editor.textEdited(type, text, 1, editor.propertyModel.default2 !== undefined
                                                                     ? String(editor.propertyModel.default2) : "")
                    Component.onCompleted: editor.propLineEditItem = secondLineEdit
                }
            }
            Component {
                id: secondDate
                CalendarPicker {
                    objectName: "calendar"
                    width: parent ? parent.width : 0
                    timePicker: parent && parent.parent ? parent.parent.secondType === "time" : false
                    format: typeof editor.propertyModel.params === "string" && editor.propertyModel.params !== ""
                            ? editor.propertyModel.params : Qt.DefaultLocaleShortDate
                    currentDate: editor.initialDate(timePicker ? "time" : "date")
                    readOnly: editor.readOnly
                    onCurrentDateChanged: if (editor.settled) editor.report(text, 1)
                }
            }
        }
    }

    Component {
        id: buttonEditor
        PanelButton {
            objectName: "button"
            text: editor.propertyModel.text !== undefined ? editor.propertyModel.text : ""
            enabled: !editor.readOnly
            onClicked: editor.propertyValueChanged(editor.fieldId, editor.propertyKey, true, 0)
        }
    }

    Component {
        id: sliderEditor
        SliderControl {
            objectName: "slider"
            readonly property int places: editor.propertyModel.decimals !== undefined ? Number(editor.propertyModel.decimals) : 0
            readonly property bool hasSuffix: editor.propertyModel.suffix !== undefined && editor.propertyModel.suffix !== ""
            width: editor.editorWidth
            minimum: editor.propertyModel.minimum === undefined || Number(editor.propertyModel.minimum) === -1
                     ? 0 : Number(editor.propertyModel.minimum)
            maximum: editor.propertyModel.maximum === undefined || Number(editor.propertyModel.maximum) === -1
                     ? 0 : Number(editor.propertyModel.maximum)
            step: places > 0 ? 1 / Math.pow(10, places) : 1
            digitsNum: places > 0 ? places : undefined
            unitDescription: typeof editor.propertyModel.params === "string" ? editor.propertyModel.params : ""
            toolTipAlwaysVisible: true
            showMinMaxValues: true
            showMeasurementUnits: hasSuffix
            measurementUnitLeft: hasSuffix ? editor.propertyModel.suffix : ""
            measurementUnitRight: hasSuffix ? editor.propertyModel.suffix : ""
            showMinMax: !hasSuffix
            readOnly: editor.readOnly
            Component.onCompleted: {
                var v = Number(editor.propertyModel["default"])
                value = isNaN(v) || v === -1 ? 0 : v
            }
            onValueChanged: if (editor.settled) editor.report(value, 0)
        }
    }

    Component {
        id: dateEditor
        CalendarPicker {
            objectName: "calendar"
            width: editor.editorWidth
            timePicker: editor.type !== "date"
            hideSeconds: editor.type === "time" && String(editor.dateFormatFor("time")).indexOf("ss") < 0
            format: editor.dateFormatFor(editor.type)
            currentDate: editor.initialDate(editor.type)
            readOnly: editor.readOnly
            onCurrentDateChanged: if (editor.settled) editor.report(editor.dateText(editor.type, currentDate), 1)
        }
    }

    Component {
        id: switchEditor
        ToggleSwitch {
            objectName: "switch"
            textMode: true
            leftButtonText: editor.propertyModel.values !== undefined ? editor.propertyModel.values[0] : ""
            rightButtonText: editor.propertyModel.values !== undefined ? editor.propertyModel.values[1] : ""
            readOnly: editor.readOnly
            Component.onCompleted: {
                init(editor.propertyModel["default"] === true || Number(editor.propertyModel["default"]) === 1)
            }
            onCheckedChanged: {
                if (!editor.settled)
                    return
                editor.propertyNewValue = checked
                editor.propertyValueChanged(editor.fieldId, editor.propertyKey, checked ? 1 : 0, 0)
            }
        }
    }

    Component {
        id: radioEditor
        Column {
            id: radios
            Controls.ExclusiveGroup { id: group }
            Repeater {
                model: editor.propertyModel.values !== undefined ? editor.propertyModel.values : []
                delegate: RadioButton {
                    objectName: "radio" + index
                    text: modelData
                    exclusiveGroup: group
                    enabled: !editor.readOnly
                    checked: index === editor.comboIndex(editor.propertyModel["default"])
                    onCheckedChanged: if (checked && editor.settled) editor.report(index, 0)
                }
            }
        }
    }

    Component {
        id: fixedText
        // The entry's value when it has one, so that any text (even one
        // that names an editor) can be shown as it is; else the type name.
        TextCustom {
            objectName: "fixedText"
            width: editor.editorWidth
            elide: Text.ElideRight
            text: editor.propertyModel && editor.propertyModel.value !== undefined
                  ? String(editor.propertyModel.value) : editor.type
            color: editor.propertyBrowserItemSkin.fontColor
            font.pixelSize: editor.propertyBrowserItemSkin.fontSize
            font.family: editor.propertyBrowserItemSkin.fontName
        }
    }
}
