import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The base of the status panel's parameter buttons: the reading of its
// parameter under the label, edit mode on a long press (operators and
// above), and in edit mode a remove button over the icon.
ParameterButton {
    id: button

    property bool editMode: false
    property int index: -1
    property string flyoutTitle: text
    // The IStatusPanelPresenter.Parameter this button shows.
    property int parameter: IStatusPanelPresenter.NoParameter
    readonly property var presenter: Presentation.statusPanel

    signal remove(int index)

    function readReading() {
        var reading = presenter && parameter !== IStatusPanelPresenter.NoParameter
                ? presenter.parameterReading(parameter) : undefined
        subText = reading === undefined || reading === null ? "" : String(reading)
    }

    Component.onCompleted: readReading()
    onParameterChanged: readReading()
    onLongPress: {
        if (Presentation.shell.userRole >= Presentation.shell.roleFor(IShellPresenter.ChangeLayout))
            editMode = true
    }

    Connections {
        target: button.presenter
        function onReadingsChanged() { button.readReading() }
    }

    BaseButton {
        id: removeButton
        objectName: "removeButton"
        visible: button.editMode
        width: Skin.body.panel.header.buttonSize
        height: width
        x: button.imageCenter.x - width / 2
        y: button.imageCenter.y - height / 2 - Skin.body.panel.header.title.fontSize
        z: 2
        image: Skin.imagePath("RemoveParameterButton.png")
        onClicked: button.remove(button.index)
    }
}
