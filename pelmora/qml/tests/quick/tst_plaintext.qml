import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// A name from outside (a medium's folder, a package's file name, a board,
// breaker or custom label) is drawn as it is written: markup in it is
// shown, never obeyed, by the shared text items and the screens' items
// that show such names.
TestCase {
    id: testCase
    name: "PlainText"
    when: windowShown
    visible: true
    width: 800
    height: 600

    // Drawn as rich text it would read "Pump 6", in red and bold.
    readonly property string markup: "<font color='red'>Pump</font> <b>6</b>"

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
    }
    // The width of the name drawn as it is written.
    Text {
        id: reference
        visible: false
        textFormat: Text.PlainText
    }

    Component {
        id: textCustom
        TextCustom { text: testCase.markup }
    }
    Component {
        id: bodyText
        BodyText { text: testCase.markup }
    }
    Component {
        id: label
        Label { text: testCase.markup }
    }
    Component {
        id: comboBox
        ComboBox { width: 700; model: [testCase.markup] }
    }
    Component {
        id: lineEdit
        LineEdit { width: 700; text: testCase.markup }
    }
    Component {
        id: messageBox
        MessageBox { title: testCase.markup; text: testCase.markup; buttonModel: [{ name: "OK" }] }
    }
    // The update wizard presenter as the control update panel sees it.
    Component {
        id: packageSource
        QtObject {
            property var packages: []
            property bool searchingPackages: false
            property bool checkingUpgradeFile: false
            property int upgradeSelectionTypes: 1
            signal updateFilesChanged()
            signal upgradeFileChecked(bool ok)
            function upgradeSelectionType(type) { return "Typical Update" }
            function updateFileList(type) { return packages }
            function getBoardList() { return [] }
        }
    }
    Component {
        id: oneLineItems
        OneLineScene {
            width: 600
            height: 300
            Breaker { x: 100; y: 100; labelText: testCase.markup }
            Box { x: 300; y: 100; itemText: testCase.markup }
        }
    }

    // Every text item below item that shows the name.
    function drawing(item) {
        var found = []
        if (item.text === markup && item.textFormat !== undefined)
            found.push(item)
        var children = item.children
        for (var i = 0; i < children.length; ++i)
            found = found.concat(drawing(children[i]))
        return found
    }

    function test_drawnAsWritten_data() {
        return [
            { tag: "TextCustom", component: textCustom },
            { tag: "BodyText", component: bodyText },
            { tag: "Label", component: label },
            { tag: "ComboBox", component: comboBox },
            { tag: "LineEdit", component: lineEdit },
            { tag: "MessageBox", component: messageBox },
            { tag: "one-line items", component: oneLineItems }
        ]
    }
    function test_drawnAsWritten(data) {
        var item = createTemporaryObject(data.component, testCase)
        verify(item)
        var texts = drawing(item)
        verify(texts.length > 0)
        for (var i = 0; i < texts.length; ++i) {
            reference.font = texts[i].font
            reference.text = markup
            // As wide as every character of it, tags too.
            fuzzyCompare(texts[i].implicitWidth, reference.implicitWidth, 1)
        }
    }

    // The export panel's destination, a medium whose folder is named with
    // markup, and the control update panel's package of such a name.
    function test_screens_data() {
        return [
            { tag: "export destination", file: "qrc:/Pelmora/Panels/ExportFilePanel.qml", box: "destinationBox" },
            { tag: "firmware package", file: "qrc:/Pelmora/Panels/ControlUpgradePanel.qml", box: "packageBox" }
        ]
    }
    function test_screens(data) {
        var folder = "sd" + markup.replace(/\//g, "_")
        Presentation.shell.setMediaFolders([folder])
        var packages = createTemporaryObject(packageSource, testCase,
                                             { packages: [Presentation.shell.exportDestinations[0] + "/V2.tgz"] })
        var component = Qt.createComponent(data.file)
        compare(component.status, Component.Ready, component.errorString())
        var panel = createTemporaryObject(component, testCase, { presenter: data.box === "packageBox" ? packages : null,
                                                                 width: 700, height: 400 })
        verify(panel)
        var box = findChild(panel, data.box)
        verify(box.title.indexOf(folder) >= 0, box.title)
        var title = findChild(box, "title")
        reference.font = title.font
        reference.text = title.text
        fuzzyCompare(title.implicitWidth, reference.implicitWidth, 1)
        Presentation.shell.setMediaFolders([])
    }
}
