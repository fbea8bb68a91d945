import QtQuick 2.4
import QelComponents 1.0
import Pelmora 1.0

// The image files of a custom update without a release package, and the
// version text the update will record.
UpdateWizardPage {
    id: page

    readonly property string prefix: "CUSTOM-"
    // Read again when the presenter has found other files.
    property var lists: readLists()
    readonly property var labels: [qsTr("Application file to use for CPU 1 update"),
                                   qsTr("Application file to use for CPU 2 update"),
                                   qsTr("Boot Loader file to use for CPU 1 update"),
                                   qsTr("Boot Loader file to use for CPU 2 update")]
    // Every list the update needs has a file chosen in it.
    readonly property bool filesChosen: {
        for (var k = 0; k < 4; ++k) {
            if (required(k) && !(stored(k) >= 0 && stored(k) < lists[k].length))
                return false
        }
        return true
    }

    // The panel's presenter, also while the page's own binding to it has
    // not followed a new panel yet.
    function source() {
        return panel ? panel.presenter : null
    }
    function readLists() {
        var p = source()
        return p ? [p.fileSelectListOne(), p.fileSelectListTwo(), p.fileSelectListThree(), p.fileSelectListFour()]
                 : [[], [], [], []]
    }
    // A required list that is empty has no choice; one that has files
    // offers its first until the user picks another.
    function reportEmptyOrFirst() {
        for (var k = 0; k < 4; ++k) {
            if (!required(k))
                continue
            if (lists[k].length === 0)
                report(k, undefined)
            else if (!(stored(k) >= 0 && stored(k) < lists[k].length))
                report(k, 0)
        }
    }
    function required(k) {
        var p = source()
        return p ? p.fileSelectionListRequired(k + 1, panel.coreSelectIndex, panel.typeSelectIndex) : false
    }
    function stored(k) {
        if (!panel)
            return 0
        return [panel.fileSelectIndexOne, panel.fileSelectIndexTwo, panel.fileSelectIndexThree,
                panel.fileSelectIndexFour][k]
    }
    function report(k, index) {
        if (!panel)
            return
        if (k === 0) panel.fileSelectValueOne(index)
        else if (k === 1) panel.fileSelectValueTwo(index)
        else if (k === 2) panel.fileSelectValueThree(index)
        else panel.fileSelectValueFour(index)
    }
    // 1 to 24 characters, so that prefix and edit stay within 31.
    function versionValid(text) {
        return text.length >= 1 && text.length <= 24
    }

    pageTitle: qsTr("Select File(s)") + Presentation.translationToken
    nextEnabled: filesChosen && versionValid(versionEdit.text)
    onNextClicked: panel.next()

    Column {
        width: parent.width
        spacing: 6
        Repeater {
            model: 4
            Column {
                visible: page.required(index)
                spacing: 3
                BodyText { text: page.labels[index] + Presentation.translationToken }
                ComboBox {
                    objectName: "fileBox" + (index + 1)
                    width: 500
                    readonly property bool empty: page.lists[index].length === 0
                    model: empty ? [qsTr("File Not Found") + Presentation.translationToken] : page.lists[index]
                    currentIndex: !empty && page.stored(index) >= 0 ? page.stored(index) : 0
                    readOnly: empty
                    // Only a choice the wizard does not hold yet: the
                    // wizard's index, which this one follows, tells of
                    // every write, an equal one too.
                    onCurrentIndexChanged: if (!empty && currentIndex !== page.stored(index)) page.report(index, currentIndex)
                }
            }
        }
        Item { width: 1; height: 10 }
        BodyText {
            text: qsTr("Enter a string that will be used for this release package version, as a release package file was not selected.\nThe version will always start with CUSTOM")
                  + Presentation.translationToken
        }
        Row {
            spacing: 5
            BodyText {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Firmware Package: ") + Presentation.translationToken
            }
            LineEdit {
                objectName: "versionPrefix"
                // Wide enough for the whole prefix in the skin's font.
                width: 110
                readOnly: true
                horizontalAlignment: Text.AlignRight
                text: page.prefix
            }
            LineEdit {
                id: versionEdit
                objectName: "versionEdit"
                width: 350
                title: qsTr("Firmware Package") + Presentation.translationToken
                isValid: page.versionValid(text)
                onTextChanged: if (page.versionValid(text) && page.panel) page.panel.releasePackageValue(page.prefix + text)
            }
        }
    }
    // The wizard hands itself over once the page is loaded.
    onPanelChanged: {
        if (!panel)
            return
        var current = panel.releasePackage
        if (current.indexOf(prefix) === 0 && current.length > prefix.length)
            versionEdit.text = current.substring(prefix.length)
        else if (current === "")
            panel.releasePackageValue(prefix)
        lists = readLists()
        reportEmptyOrFirst()
    }
    Connections {
        target: page.presenter
        function onFileSelectListsChanged() {
            page.lists = page.readLists()
            page.reportEmptyOrFirst()
        }
    }
}
