import QtQuick 2.4
import Pelmora 1.0

// The alarm thresholds the user may set; the chosen one is edited beside it.
SelectionListPanel {
    presenter: Presentation.thresholds
    model: presenter ? presenter.thresholdListModel : null
    selectionProperty: "selectedThreshold"
    headerTexts: null
    sectionSizes: [-1, 150]
    title: qsTr("SET ALARMS") + Presentation.translationToken
}
