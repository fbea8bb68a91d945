import QtQuick 2.4
import Pelmora 1.0

// The groups of labels that can be renamed, sorted by name.
SelectionListPanel {
    presenter: Presentation.customLabels
    model: presenter ? presenter.listModel : null
    selectionProperty: "selectedIndex"
    title: qsTr("CUSTOM LABELS") + Presentation.translationToken
}
