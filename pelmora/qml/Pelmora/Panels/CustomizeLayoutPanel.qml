import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0
import "../Util/CustomizeLayout.js" as Layout

// The saved views of the status screen: choose the default, remove, and
// edit or create a view in place. The panel edits a copy of the content
// manager's list, which Save puts in its place and stores: the status
// screen and the store never see an edit that was not saved, and the copy
// is read again whenever the panel is reset, so that an edit left without
// Save is gone from the editor too.
BasePanel {
    id: panel

    readonly property ListModel views: ListModel {}
    readonly property var settings: Presentation.settings
    property int selectedRow: -1
    property int editRow: -1
    property int defaultIndex: 0
    property bool changed: false
    property var editedPositions: []
    property string editName: ""
    // The names the edited view may not take: those of the other views.
    property var takenNames: []
    property bool editDefault: false
    // The content type the options panel offers for placing.
    property int selectedPanelType: -1
    readonly property bool newView: editRow === -2
    readonly property alias list: viewList

    function storedDefault() {
        var value = parseInt(settings.settingValue(ISettings.ContentConfigDefaultIndex))
        return isNaN(value) ? 0 : value
    }
    // The views and the default as the content manager holds them.
    function readViews() {
        var source = ContentManager.configurationModel
        views.clear()
        for (var i = 0; i < source.count; ++i) {
            var view = source.get(i)
            views.append({ name: view.name, panels: view.panels, wds: view.wds, hgs: view.hgs })
        }
        defaultIndex = storedDefault()
        changed = false
    }
    function select(row) {
        selectedRow = row
    }
    function makeDefault(row) {
        if (row === defaultIndex)
            return
        defaultIndex = row
        changed = true
    }
    function viewNames(except) {
        var names = []
        for (var i = 0; i < views.count; ++i)
            if (i !== except)
                names.push(views.get(i).name)
        return names
    }
    function startEdit(name, panels, row, isDefault) {
        editRow = row
        takenNames = viewNames(row)
        editName = name
        editedPositions = Layout.split(panels)
        editDefault = isDefault
        state = "edit"
    }
    function edit() {
        if (selectedRow < 0 || selectedRow >= views.count)
            return
        var view = views.get(selectedRow)
        // The first view stays as shipped: editing it makes a new view,
        // under a name of its own.
        if (selectedRow === 0)
            startEdit(ContentManager.freeName(view.name, viewNames(-1)), view.panels, -2, defaultIndex === 0)
        else
            startEdit(view.name, view.panels, selectedRow, defaultIndex === selectedRow)
    }
    function newLayout() {
        selectedRow = -2
        startEdit(qsTr("New View"), "0,0", -2, false)
    }
    function canRemove() {
        return selectedRow > 0 && selectedRow < views.count && views.count > 1
    }
    function remove() {
        if (!canRemove())
            return
        views.remove(selectedRow)
        if (defaultIndex === selectedRow)
            defaultIndex = 0
        else if (defaultIndex > selectedRow)
            --defaultIndex
        selectedRow = -1
        changed = true
    }
    function canSaveAll() {
        return changed || defaultIndex !== storedDefault()
    }
    function saveAll() {
        // The list first: the new default index is read against it.
        var target = ContentManager.configurationModel
        target.clear()
        for (var i = 0; i < views.count; ++i) {
            var view = views.get(i)
            target.append({ name: view.name, panels: view.panels, wds: view.wds, hgs: view.hgs })
        }
        ContentManager.save()
        settings.setSettingValue(ISettings.ContentConfigDefaultIndex, defaultIndex)
        readViews()
    }
    function placeAt(position) {
        if (selectedPanelType < 0 || position < 0 || position >= editedPositions.length)
            return
        var list = editedPositions.slice()
        list[position] = String(selectedPanelType + 1)
        editedPositions = list
    }
    function cancelEdit() {
        state = ""
        selectedRow = editRow === -2 ? -1 : editRow
        editRow = -1
    }
    function canSaveEdit() {
        return editor.canSave
    }
    function saveEdit() {
        if (!canSaveEdit())
            return false
        var name = editor.editedName
        var row
        if (newView) {
            views.append({ name: name, panels: editedPositions.join(","), wds: "", hgs: "" })
            row = views.count - 1
        } else {
            views.set(editRow, Layout.replaced(views.get(editRow), name, editedPositions))
            row = editRow
        }
        if (editDefault)
            defaultIndex = row
        state = ""
        selectedRow = row
        editRow = -1
        changed = true
        return true
    }

    title: qsTr("PANEL CONTENT") + Presentation.translationToken
    // Comes when the panel is completed and each time it shows.
    onResetPanel: {
        selectedRow = -1
        editRow = -1
        editedPositions = []
        state = ""
        readViews()
    }

    Item {
        id: normalPane
        objectName: "normalPane"
        anchors.fill: parent
        visible: panel.state !== "edit"

        ListHeader {
            id: header
            width: parent.width
            sortingEnabled: false
            // The columns of PanelContentItem: the default mark, name, count, content.
            sectionSizes: [80, 160, 80, -1]
            model: [qsTr("Default") + Presentation.translationToken, qsTr("View Name") + Presentation.translationToken,
                    qsTr("Layout") + Presentation.translationToken, qsTr("Content") + Presentation.translationToken]
        }
        ListView {
            id: viewList
            objectName: "viewList"
            anchors.top: header.bottom
            anchors.bottom: buttons.top
            width: parent.width
            clip: true
            model: panel.views
            delegate: PanelContentItem {
                objectName: "view" + index
                width: viewList.width
                name: model.name
                positions: Layout.split(model.panels)
                isDefault: index === panel.defaultIndex
                selected: index === panel.selectedRow
                onClicked: panel.select(index)
                onDefaultClicked: panel.makeDefault(index)
            }
        }
        Row {
            id: buttons
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 10
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 10
            PanelButton {
                objectName: "newButton"
                width: 100; height: 40
                text: qsTr("New") + Presentation.translationToken
                onClicked: panel.newLayout()
            }
            PanelButton {
                objectName: "editButton"
                width: 100; height: 40
                enabled: panel.selectedRow >= 0
                useDisabledColor: true
                text: qsTr("Edit") + Presentation.translationToken
                onClicked: panel.edit()
            }
            PanelButton {
                objectName: "removeButton"
                width: 100; height: 40
                enabled: panel.canRemove()
                useDisabledColor: true
                text: qsTr("Remove") + Presentation.translationToken
                onClicked: panel.remove()
            }
            PanelButton {
                objectName: "saveButton"
                width: 100; height: 40
                enabled: panel.canSaveAll()
                useDisabledColor: true
                text: qsTr("Save") + Presentation.translationToken
                onClicked: panel.saveAll()
            }
        }
    }

    Item {
        id: editPane
        objectName: "editPane"
        anchors.fill: parent
        visible: panel.state === "edit"

        PanelContentItem {
            id: editor
            objectName: "editor"
            width: parent.width
            editMode: true
            name: panel.editName
            takenNames: panel.takenNames
            positions: panel.editedPositions
            isDefault: panel.editDefault
            onDefaultClicked: panel.editDefault = !panel.editDefault
            onPositionsEdited: panel.editedPositions = positions
            onNameEdited: panel.editName = text
        }
        TextCustom {
            id: countText
            anchors.top: editor.bottom
            anchors.topMargin: 6
            x: 10
            text: qsTr("%1 Panel").arg(panel.editedPositions.length) + Presentation.translationToken
            color: Skin.body.text.fontColor
            font.pixelSize: Skin.body.text.fontSize
            font.family: Skin.body.text.fontName
        }
        Item {
            id: preview
            objectName: "preview"
            anchors.top: countText.bottom
            anchors.topMargin: 6
            anchors.bottom: editButtons.top
            anchors.bottomMargin: 10
            x: 10
            width: parent.width - 20
            Repeater {
                model: Layout.previewBoxes(panel.editedPositions.length)
                delegate: Rectangle {
                    objectName: "box" + index
                    x: modelData.x * preview.width + 2
                    y: modelData.y * preview.height + 2
                    width: modelData.w * preview.width - 4
                    height: modelData.h * preview.height - 4
                    color: "transparent"
                    border.width: 2
                    border.color: Skin.body.listGrid.lineColor
                    Column {
                        anchors.centerIn: parent
                        TextCustom {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: index + 1
                            color: Skin.body.text.fontColor
                            font.pixelSize: 24
                        }
                        TextCustom {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: editor.contentName(panel.editedPositions[index])
                            color: Skin.body.text.fontColor
                            font.pixelSize: Skin.body.text.fontSize
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: panel.placeAt(index)
                    }
                }
            }
        }
        Row {
            id: editButtons
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 10
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 10
            PanelButton {
                objectName: "cancelEditButton"
                width: 100; height: 40
                text: qsTr("Cancel") + Presentation.translationToken
                onClicked: panel.cancelEdit()
            }
            PanelButton {
                objectName: "saveEditButton"
                width: 100; height: 40
                enabled: panel.canSaveEdit()
                useDisabledColor: true
                text: qsTr("Save") + Presentation.translationToken
                onClicked: panel.saveEdit()
            }
        }
    }
}
