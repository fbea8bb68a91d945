import QtQuick 2.4
import Pelmora 1.0

// The details of the chosen service event.
BasePanel {
    id: panel

    property var presenter: Presentation.serviceHistory

    title: qsTr("SERVICE DETAILS") + Presentation.translationToken

    DetailsTable {
        objectName: "detailsTable"
        anchors.fill: parent
        anchors.margins: 5
        model: panel.presenter ? panel.presenter.serviceDetailsModel : null
    }
}
