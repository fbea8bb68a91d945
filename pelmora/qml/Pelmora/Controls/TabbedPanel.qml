import QtQuick 2.4
import QtQuick.Controls 1.2 as Controls
import QelComponents 1.0

// A panel whose content is a tab view; the tabs are its children.
Panel {
    id: panel

    property Component tabViewStyle: TabViewStyle {}
    default property alias tabs: tabView.data
    readonly property alias tabView: tabView

    content: Controls.TabView {
        id: tabView
        objectName: "tabView"
        anchors.fill: parent
        style: panel.tabViewStyle
    }
}
