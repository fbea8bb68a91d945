import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The roles whose PIN may be changed: operator and administrator, and the
// service role for a service user.
BasePanel {
    id: panel

    readonly property alias roleList: grid
    readonly property alias roles: roleModel

    signal roleChanged(int index)

    // Lists the roles again and selects the operator.
    function rebuild() {
        roleModel.clear()
        roleModel.append({ c0: qsTr("Operator") })
        roleModel.append({ c0: qsTr("Admin") })
        if (Presentation.shell.userRole === IShellPresenter.ServiceRole)
            roleModel.append({ c0: qsTr("Service") })
        grid.headerModel = [qsTr("Role")]
        grid.currentIndex = -1
        grid.currentIndex = 0
    }

    title: qsTr("MANAGE PIN NUMBERS") + Presentation.translationToken

    Connections {
        target: Presentation
        function onTranslationTokenChanged() { panel.rebuild() }
    }

    ListModel {
        id: roleModel
    }
    ListGrid2 {
        id: grid
        objectName: "roleList"
        anchors.fill: parent
        anchors.margins: Skin.body.panel.padding
        model: roleModel
        sortingEnabled: false
        sectionSizes: [250]
        delegate: TableDelegate {}
        onCurrentIndexChanged: if (currentIndex >= 0) panel.roleChanged(currentIndex)
    }
}
