import QtQuick 2.4
import Pelmora 1.0

// The boards and sections of the unit whose settings can be configured,
// each marked by whether the configuration enables it; the chosen one is
// edited beside it.
SelectionListPanel {
    presenter: Presentation.configureUnit
    model: presenter ? presenter.items : null
    selectionProperty: "selectedItem"
    headerTexts: []
    headerHeight: 0
    sectionSizes: [-1, 130]
    title: qsTr("CONFIGURE UNIT SETTINGS") + Presentation.translationToken
}
